#pragma once

#include "platform/db/recordset.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

// The company profile: the signed-in company's name, address, telephones, fax, web site,
// e-mail, tax numbers and line of business. "Save" writes the row and refreshes the heading
// lines of Parent, so that print-outs made afterwards show the new details.
class CompanyInfo : public QDialog
{
    Q_OBJECT

public:
    CompanyInfo();
    ~CompanyInfo() override;

    // Columns of Info, by index.
    static const QStringList Columns;

    QLabel *Heading = nullptr; // "My Company"
    QList<QLineEdit *> Info;   // 0 .. 8, bound to Columns
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;

    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRow();

    RecordSet CoInfo;
};

} // namespace meridex
