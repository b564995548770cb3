#pragma once

#include "documents/common/documentwindow.h"
#include "reportframe/codelookup.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace meridex {

class PickList;

namespace FollowUpEvent {
struct Values;
}

// The follow-up diary (`Events`, "Customer Follow Ups", kind 100): one dated event with a
// customer or supplier per document, with its serial number, the party's code look-up that
// fills its name, address, telephone and account manager, the event type (a free text that
// offers every type used before), the account manager and the remarks. A header-only document:
// no lines, totals, posting or print-out. Events are numbered and browsed over every company
// and year ("<<" and ">>" need right 74); "New Customer" needs right 12; "Find" opens
// FindEvents. Checks, saves and deletes through FollowUpEvent's core entry.
class Events : public DocumentWindow
{
    Q_OBJECT

public:
    explicit Events(QWidget *parent = nullptr);
    ~Events() override;

    // ---- Controls (the common ones are DocumentWindow's; EmpList is "Acc. Manager") ----
    QLabel *Label2 = nullptr;        // the heading
    QGroupBox *PartyFrame = nullptr; // "Customer"
    CodeLookup *Party = nullptr;     // the party's code look-up: its boxes and list
    QLineEdit *PartyCodeTxt = nullptr;
    QLineEdit *PartyNameTxt = nullptr; // read-only: from the chart of accounts
    QLineEdit *PartyAddress = nullptr;
    QLineEdit *PartyTel = nullptr;
    PickList *PartyList = nullptr;
    QComboBox *EventList = nullptr; // "Event Type"
    QPushButton *CA = nullptr;      // "New Customer"
    // "Details / Remarks": several lines, plain text (in place of the shared one-line Desc).
    QPlainTextEdit *Desc = nullptr;

    // The event on screen as plain values.
    FollowUpEvent::Values values() const;

protected:
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    QWidget *firstHeaderField() const override;
    QWidget *partyBox() const override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildButtons();
    void partyChanged(CodeLookup::Answer answer);
    void refillEventTypes();

    bool mNamingLate = false; // the save names a code typed before the accounts were read
};

} // namespace meridex
