#pragma once

#include "reports/ledgerprintchoices.h"

#include <QDialog>
#include <QSharedPointer>

namespace meridex {

class ReportData;
class StockFilterPanel;

// The bin cards ("Print Inventory Ledgers"), modal: while it opens it stores every counted
// line's running quantity in StockFlow.Balance (Timer1, 200 ms after opening), then offers its
// filters; "Print" builds MultiBinQry and shows StockBinRptMulti, a card per item.
class PrintBins : public QDialog, public LedgerPrintChoices
{
    Q_OBJECT

public:
    explicit PrintBins(QWidget *parent = nullptr);
    ~PrintBins() override;

    // The print data of StockBinRptMulti, streamed from the query as the cards are laid out; the
    // print-out releases it when it ends.
    QSharedPointer<ReportData> MultiBinQry;

    // Stores the running quantities (what Timer1 runs once).
    void storeBalances();
    // The checks, the print data and the print-out; refused (Print off) when the running
    // quantities could not be stored.
    void print();
    static QString notStoredMessage();

private:
    StockFilterPanel *mFilters = nullptr;
    bool mBalancesStored = false;
};

} // namespace meridex
