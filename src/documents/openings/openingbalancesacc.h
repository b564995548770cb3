#pragma once

#include "documents/openings/openinglineswindow.h"
#include "platform/db/recordset.h"

#include <QSharedPointer>
#include <optional>

namespace meridex {

class AccountLineGrid;
class PickList;
class ReportData;

// "Accounts Opening Balances": the opening balance of each account for the signed-in year and
// company, kept as the account lines of the year's opening document (OpeningAccounts). The
// window edits the lines in memory and writes them with Save; a difference between the debit
// and credit totals is shown, never refused. From here a customer's or supplier's balance is
// detailed as open invoices or bills (OBInvoices, OBBills), balances are carried from another
// year (OpeningFYAcc), accounts are added and the balances printed (AccOB).
//
// The window takes no document hand-over: it always shows the opening document of the
// signed-in year and company.
class OpeningBalancesAcc : public OpeningLinesWindow
{
    Q_OBJECT

public:
    explicit OpeningBalancesAcc(QWidget *parent = nullptr);
    ~OpeningBalancesAcc() override;

    // Recomputes DTot, CTot and DiffLbl from the lines in memory.
    void TotalValue() override;

    // The party on the grid's current line, for OBInvoices and OBBills: nullopt without a line.
    struct PartyLine
    {
        int row = -1;
        qint64 tranNo = 0;
        qint64 code = 0;
        QString name;
        QVariant serial; // the stored line's key, null when it is not stored yet
    };
    std::optional<PartyLine> currentParty() const;
    // The party's open items were stored with its line (key serial) carrying total on the
    // debit (invoices) or the credit (bills), the other side cleared.
    void partySaved(int row, qint64 serial, double total, bool debit);

    // The print data of AccOB, streamed from its queries; set by the print step, released by the
    // print-out.
    QSharedPointer<ReportData> AOB;

    // ---- Controls of its own ----
    PickList *AccCodeList = nullptr;
    QTimer *IListTimer = nullptr;
    QLineEdit *DTot = nullptr;
    QLineEdit *CTot = nullptr;
    QLabel *DiffLbl = nullptr;
    QPushButton *CA = nullptr;        // "New Account"
    QPushButton *PInvoices = nullptr; // "Customer Pending Invoices"
    QPushButton *PBills = nullptr;    // "Vendor Pending Invoices"

protected:
    bool readLines(QString *error) override;
    bool writeLines(QString *error) override;
    bool removeLines(QString *error) override;
    QList<QPushButton *> saveButtons() const override;
    QList<QPushButton *> importButtons() const override;

private:
    void openItems(bool invoices);
    void newAccount();
    void print();
    void printStep();

    AccountLineGrid *mLines = nullptr;
    int mAccounts = 0; // counted when the window loads
};

} // namespace meridex
