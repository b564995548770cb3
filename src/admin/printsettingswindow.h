#pragma once

#include "admin/printsettings.h"

#include <QDialog>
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
// letterhead." and the top margin shown while that box is ticked. "Save" stores the signed-in
// company's pair of columns in one update and hands the session the new values at once; "Cancel"
// and the close box store nothing.
class DocumentPrintSettings : public QDialog
{
    Q_OBJECT

public:
    explicit DocumentPrintSettings(const PrintSettings::Kind &kind, QWidget *parent = nullptr);
    ~DocumentPrintSettings() override;

    const PrintSettings::Kind &kind() const { return mKind; }

    QLabel *Label2 = nullptr;            // the heading
    QMap<int, QRadioButton *> LayoutOpt; // by option index (InvSize / InvType); empty: none
    QCheckBox *HeadCheck = nullptr;      // letterhead
    QLabel *MarginLbl = nullptr;         // "Top Margin (Value between 300 and 4000)"
    QLineEdit *TM = nullptr;             // the top margin, at most 4 digits
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;

    // The option selected (0: none).
    int chosenOption() const;

    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStored();

    PrintSettings::Kind mKind;
    QButtonGroup *mOptions = nullptr;
    bool mRead = false; // the company's row was read
};

} // namespace meridex
