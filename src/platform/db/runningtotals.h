#pragma once

#include <QString>
#include <QStringList>

namespace meridex::RunningTotals {

// Tables the data file keeps from the document lines by itself, so that the welcome
// window's figures and the reorder count read a few thousand totals instead of the year's lines.
// Triggers on Transactions, SubTransactions and StockFlow keep them whatever writes the rows
// (a save, a delete and its cascade, a posting or cancel flag changed, a year cleared); they
// count only what the counting rules count:
//
// AccountMonthTotals (CompanyID, FYID, AccCode, Month "yyyy-MM" of the document's TranDate,
//   Debit, Credit, Lines = their number): the account lines of posted, uncancelled documents;
//   DraftDebit, DraftCredit, DraftLines: the same of unposted, uncancelled documents.
// AccountTypeDayTotals (CompanyID, FYID, Level1ID = the account's main type, Day = the document's
//   TranDate, Debit, Credit, Lines): the same posted, uncancelled account lines of the accounts
//   of the welcome window's main types (cash, bank, customers, suppliers) by main type and day,
//   so that the figures of any day read a few hundred rows. Triggers on AccLevel3 move an
//   account's totals when it is added, removed, renumbered or given another main type.
// ItemStockTotals (CompanyID, FYID, ItemCode, Quantity = StockIn less StockOut, Lines = their
//   number): the stock lines of posted, uncancelled documents that move stock (InvLedger No).
// BatchStockTotals (CompanyID, FYID, ItemCode, BatchNo, Expiry, LocationID, Month "yyyy-MM" of
//   the document's TranDate, StockIn, StockOut, Lines): the same stock lines by batch, expiry,
//   location and month; a line without batch or expiry is kept under '', without location
//   under 0. Rows whose lines are all gone stay with Lines 0.
// BatchesHad (CompanyID, ItemCode, BatchNo, FYID, Lines): the batches each item has had, by
//   company first so that one seek spans every year: the number of stock lines of posted,
//   uncancelled documents that move stock which brought the batch in (stock in above 0), and
//   every line of a year's opening stock (kind 11) that names a batch, whatever its quantity,
//   since a batch sold out is carried into the next year as a line of 0. No batch is kept as '',
//   and is had only where a line brought stock in above 0 without one: an opening line of 0
//   without a batch (an item imported into the opening stock at 0) brings nothing in. Rows whose
//   lines are all gone stay with Lines 0.
// CostingState (one row: FYID, CompanyID, CostStart, CostEnd, Current): the bounds of the last
//   run of the average costs (domain/costing.h); Current is set to 0 by any change of a line of
//   a counted receipt (posted, uncancelled, in stock, of DocKind::CostedReceipts), of such a
//   header that has stock lines, or of an item's valuation, and to 1 by the run.
// StaleRunningQuantities (CompanyID, FYID, ItemCode): the items whose running quantities stored
//   in StockFlow.Balance (the bin cards) may be out of date: any change of one of their lines, or
//   of the posting, year, company or date of a document with their lines, marks them; storing
//   the quantities (StockReports::storeRunningBalances) clears the marks of its year and company.
// ItemDocuments (TranNo, ItemCode, Lines = the document's stock lines of the item, with copies
//   of the header's CompanyID, FYID, TranType, TranDate, DocNo and PartyCode2): one row per
//   posted, uncancelled document and item on its stock lines, indexed by item, kind and date (and
//   by item, party, kind and date), so that an item's newest documents are an index seek. A row
//   goes with its last line; a header change writes the document's rows again.
// ItemTradeTotals (CompanyID, FYID, ItemCode, TranType, the sums of Packs, PackPcs, GrossAmt,
//   DiscAmt, Tax1Amt, TotalInclTax, StockIn, StockOut and ItemValue, Lines): the stock lines of
//   posted, uncancelled sale invoices, sale returns, purchase bills and purchase returns (31, 32,
//   35, 21, 22, 25) by item and kind, so that the item summaries and the item profit of a whole
//   year read a few rows per item instead of its lines.
// PartySaleTotals (CompanyID, FYID, PartyCode2, Text1, ItemCode, Quantity, SaleValue, Lines):
//   the same lines of the sale kinds (31, 32, 35) by the document's party and party name and the
//   item, Quantity the StockOut sold (a return: less its StockIn) and SaleValue the ItemValue (a
//   return's taken away), so that the party profit of a whole year reads each party's items.
//   No party or party name is kept as the number -1 (NULLIF takes it back).
// These four and BatchesHad are kept WITHOUT ROWID, each in its key's order, and fold a NULL
// key column to a value (a line without an item to '', a document without a month to ''), so
// that a save touches one page per row instead of a row's and its key's.
// AccountLineDates (Serial of the account line, with its document's CompanyID, FYID, TranDate
//   as LineDate, DocNo and TranNo, and its AccCode): a row per account line, indexed by year,
//   company, account, date, document number and document, so that an account's lines come in the
//   ledger's order (a day's documents by number, then Serial) without sorting them: the
//   many-ledgers of a busy account show their first lines at once. Rows of cancelled and
//   unposted documents are kept too; the readers join the header for them.
// StockLineDates (FlowId of the stock line, CompanyID, FYID, ItemCode, LineDate): the same for
//   the stock lines by item, so that the bin cards read an item's lines in date order.
//
// Totals are kept by adding and subtracting, so read them rounded (quantities to 4 places).
//
// The document writer (domain/documentwriter.h) keeps the tables itself when it writes many of
// a document's lines: a pass per table over the whole document costs less than the triggers'
// pass per line. It names the document in WriterMark inside its transaction, runs takenSql
// before it changes the document's rows and addedSql after, and removes the mark; while the mark
// stands, every trigger that keeps a table from the document's lines and header leaves them
// alone, but for the line dates' removal of a deleted line's row (their pass takes nothing away
// and writes only the rows that differ). A table's triggers and its takenSql and addedSql go
// together: a table whose triggers do not look at the mark has neither statement list.

struct Derived
{
    QString table;
    QString createSql;      // CREATE TABLE
    QString fillSql;        // fills the empty table from the lines as they stand, each key
                            // grouped as its column compares it: the rows the triggers keep
    QStringList triggerSql; // CREATE TRIGGER statements that keep it, as the file stores them
    QStringList indexSql;   // CREATE INDEX statements on it (names not starting "IX_")
    QStringList lineTables; // the line tables whose rows it is kept from
    // A writer's statements for one document of a mark, each with one parameter, the document's
    // TranNo: takenSql takes the document's header and lines as they stand away, addedSql adds
    // them (or marks what they touch stale). Run in list order.
    QStringList takenSql;
    QStringList addedSql;
};

const QList<Derived> &derivedTables();

// The table of the writer's marks (TranNo INTEGER PRIMARY KEY): empty but inside a writer's
// transaction.
inline const QString WriterMark = QStringLiteral("WriterMarks");
QString writerMarkCreateSql();

// The batches of BatchesHad whose text may read as another's (KnownBatches::lookAlike): one holding
// a character beyond the printable ASCII ones (or a NUL, at which the engine's length stops),
// beginning or ending with a space, or holding two spaces side by side; column is the batch column
// as the statement names it ("H.BatchNo"). The partial index LookAlikeBatches holds these rows
// alone, by company and item: a statement reads through it (INDEXED BY) where this condition is one
// of its WHERE clause's AND terms, so that a company whose batches are all plain ASCII has none to
// read.
QString lookAlikeBatchCondition(const QString &column);
inline const QString LookAlikeBatches = QStringLiteral("KX_BatchesHad_LookAlikes");

// Every Derived::lineTables, once each.
const QStringList &keptLineTables();

} // namespace meridex::RunningTotals
