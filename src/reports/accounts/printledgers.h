#pragma once

#include "reports/ledgerprintchoices.h"

#include <QSharedPointer>
#include <QWidget>

namespace meridex {

class AccountChoice;
class ReportData;
class PickList;

// "Print Accounts Ledgers": on opening it stores the running balance on every counted account
// line of the year (storeRunningBalances, one transaction) and only then shows the choices; then
// prints the ledgers of every account, of a main or sub type or of a range of codes
// (AccLedgerMulti), for the year or a period, optionally each on a page of its own.
class PrintLedgers : public QWidget, public LedgerPrintChoices
{
    Q_OBJECT

public:
    explicit PrintLedgers(QWidget *parent = nullptr);

    // The walk of the stored balances; on failure the message, and the choices stay hidden.
    bool UpdateLedgers();
    void Print();

    PickList *AccCodeList = nullptr;

    // The print data, streamed from the query as the ledgers are laid out, while they are shown.
    QSharedPointer<ReportData> MultiLedgersQry;

private:
    AccountChoice *mChoice = nullptr;
};

} // namespace meridex
