#pragma once

#include "admin/printsettings.h"
#include "admin/settingsdialog.h"

#include <QMap>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace meridex {

// The print settings of one kind of document (InvoiceSettings, InvoiceSettingsTax,
// QuoteSettings, POSettings, DCSettings), opened modally by the "Print Settings" button of its
// document window: the layouts the kind offers, "Do not show headers. I want to print on my own
// letterhead." and the top margin shown while that box is ticked, on the shared settings frame.
// "Save" stores the signed-in company's pair of columns in one update and hands the session the
// new values at once; "Cancel" stores nothing; the close box asks about a choice not stored.
class DocumentPrintSettings : public SettingsDialog
{
    Q_OBJECT

public:
    explicit DocumentPrintSettings(const PrintSettings::Kind &kind, QWidget *parent = nullptr);
    ~DocumentPrintSettings() override;

    const PrintSettings::Kind &kind() const { return mKind; }

    QLabel *Label2 = nullptr;            // the heading (the frame's Title)
    QMap<int, QRadioButton *> LayoutOpt; // by option index (InvSize / InvType); empty: none
    QCheckBox *HeadCheck = nullptr;      // letterhead
    QLabel *MarginLbl = nullptr;         // "Top Margin (Value between 300 and 4000)"
    QLineEdit *TM = nullptr;             // the top margin, at most 4 digits

    // The option selected (0: none).
    int chosenOption() const;

    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    bool edited() const override;
    bool saveEdit() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStored();
    // What the controls show, to tell an edit from what was stored.
    struct Shown
    {
        int option = 0;
        bool letterhead = false;
        QString margin;
        bool operator==(const Shown &) const = default;
    };
    Shown shownNow() const;

    PrintSettings::Kind mKind;
    QButtonGroup *mOptions = nullptr;
    bool mRead = false; // the company's row was read
    Shown mStored;      // what the controls showed of the stored row
};

} // namespace meridex
