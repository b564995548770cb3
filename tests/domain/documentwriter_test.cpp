#include "datafilefixture.h"
#include "keptrows.h"

#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/insertrow.h"
#include "platform/db/runningtotals.h"

#include <QRegularExpression>
#include <functional>

namespace meridex {
namespace {

// The document writer keeps the running totals itself (a pass per table) when a save writes
// many of a document's lines, and leaves a save of a line or two to the triggers: either way
// every total must equal its refill from the lines afterwards, and no mark may outlive a save.
class DocumentWriterTotals : public DataFileFixture
{
protected:
    struct Line
    {
        QString item;
        double in = 0, out = 0, value = 0;
        QString batch;
        int location = 1;
        QVariant key; // the stored line's FlowId; null for a new line
    };
    struct Document
    {
        std::optional<qint64> tranNo;
        int kind = DocKind::PurchaseBill;
        QDate date{2026, 8, 10};
        bool posted = true;
        bool cancel = false;
        qint64 party = 21001002;
        QString partyName = QStringLiteral("Noor Traders");
        QList<Line> lines;
    };

    static Line line(int i, double in, double out)
    {
        return {i % 3 ? QStringLiteral("MED010001") : QStringLiteral("med010002"),
                in,
                out,
                (in + out) * (10 + i),
                i % 2 ? QStringLiteral("B1") : QString(),
                1 + i % 2,
                {}};
    }
    static QList<Line> lines(int count, bool receipt)
    {
        QList<Line> result;
        for (int i = 0; i < count; ++i)
            result << line(i, receipt ? 1 + i : 0, receipt ? 0 : 1 + i);
        return result;
    }

    // The rows a window's save writes: the header, the stock lines kept in place and a balanced
    // voucher of two account lines rewritten.
    DocumentRows rowsFor(const Document &d) const
    {
        DocumentRows rows;
        rows.tranNo = d.tranNo;
        rows.header.docNo = 1;
        rows.header.tranDate = d.date;
        rows.header.tranType = d.kind;
        rows.header.partyCode2 = d.party;
        rows.header.text[0] = d.partyName;
        rows.header.posted = d.posted;
        rows.header.cancel = d.cancel;
        rows.header.stamp(1, 1, 1, QDateTime(d.date, QTime(10, 0)));
        LineSet stock;
        stock.table = QStringLiteral("StockFlow");
        stock.keyColumn = QStringLiteral("FlowId");
        stock.policy = LinePolicy::UpdateInPlace;
        stock.columns = {"ItemCode", "BatchNo", "LocationID", "StockIn", "StockOut", "ItemValue"};
        double total = 0;
        for (const Line &l : d.lines) {
            stock.rows << LineRow{l.key,
                                  {l.item.isEmpty() ? QVariant() : QVariant(l.item),
                                   l.batch.isEmpty() ? QVariant() : QVariant(l.batch), l.location,
                                   l.in, l.out, l.value}};
            total += l.value;
        }
        LineSet voucher;
        voucher.table = QStringLiteral("SubTransactions");
        voucher.keyColumn = QStringLiteral("Serial");
        voucher.columns = {"AccCode", "Debit", "Credit"};
        voucher.rows = {LineRow{{}, {40001001, total, QVariant()}},
                        LineRow{{}, {d.party, QVariant(), total}}};
        rows.lineSets = {stock, voucher};
        return rows;
    }

    // Saves the document and reads its lines' keys back, as a window holds a stored document.
    void save(Document &d)
    {
        const qint64 tranNo = writeDocument(mDb, rowsFor(d), &mError);
        ASSERT_GT(tranNo, 0) << mError.toStdString();
        d.tranNo = tranNo;
        QSqlQuery keys = mDb.query(
            QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"),
            {tranNo});
        for (Line &l : d.lines)
            l.key = keys.next() ? keys.value(0) : QVariant();
    }

    void expectKeptAsRecomputed(const std::string &step)
    {
        for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
            if (derived.table == u"CostingState")
                continue;
            QString error;
            const QStringList recomputed = recomputedRows(mDb, derived, &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            if (derived.table == u"StaleRunningQuantities") { // marks are never taken away here
                const QStringList marked = keptRows(mDb, derived.table);
                for (const QString &row : recomputed)
                    EXPECT_TRUE(marked.contains(row)) << step << ": " << row.toStdString();
                continue;
            }
            EXPECT_EQ(keptRows(mDb, derived.table), recomputed)
                << step << ": " << derived.table.toStdString();
        }
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM ") + RunningTotals::WriterMark), 0)
            << step;
    }

    int costsCurrent() const
    {
        return scalarInt(QStringLiteral("SELECT Current FROM CostingState"));
    }
    void setCostsCurrent()
    {
        ASSERT_TRUE(mDb.exec(
            QStringLiteral("INSERT OR REPLACE INTO CostingState (Id, Current) VALUES (1, 1)")));
    }
};

TEST_F(DocumentWriterTotals, EverySaveOfANewOrStoredDocumentKeepsTheTotals)
{
    // The first parties are of the chart, so that their lines count under their main types;
    // the party changed to below is not.
    for (const auto &[code, type] : {std::pair{12001002, 120}, std::pair{21001002, 210}})
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("AccLevel3"),
                              {"AccCode", "AccName", "Level1ID"},
                              {code, QStringLiteral("Party"), type}, &mError))
            << mError.toStdString();
    // A sale of other documents' items stays beside the edited ones, so that a total taken
    // away too much or too little shows.
    Document sale;
    sale.kind = DocKind::SaleInvoice;
    sale.party = 12001002;
    sale.partyName = QStringLiteral("Ali Traders");
    sale.lines = lines(12, false);
    save(sale);
    Document bill;
    bill.lines = lines(30, true);
    save(bill);
    expectKeptAsRecomputed("new documents");
    ASSERT_FALSE(keptRows(mDb, QStringLiteral("AccountTypeDayTotals")).isEmpty());

    struct Step
    {
        const char *what;
        std::function<void(Document &)> edit;
    };
    const Step steps[] = {
        {"one line's quantity", [](Document &d) { d.lines[4].in += 2; }},
        {"one line's item", [](Document &d) { d.lines[5].item = QStringLiteral("MED010002"); }},
        {"one line's batch and location",
         [](Document &d) {
             d.lines[6].batch = QStringLiteral("B9");
             d.lines[6].location = 2;
         }},
        {"a line added", [](Document &d) { d.lines << line(40, 7, 0); }},
        {"a line removed", [](Document &d) { d.lines.removeAt(2); }},
        {"many lines changed",
         [](Document &d) {
             for (qsizetype i = 0; i < 20 && i < d.lines.size(); ++i)
                 d.lines[i].in += 1;
         }},
        {"every line replaced", [](Document &d) { d.lines = lines(12, true); }},
        {"date moved to another month with many lines",
         [](Document &d) {
             d.date = d.date.addMonths(2);
             for (Line &l : d.lines)
                 l.location = 2;
         }},
        {"party changed with many lines",
         [](Document &d) {
             d.party = 21001003;
             d.partyName = QStringLiteral("Zia Mills");
             for (Line &l : d.lines)
                 l.value += 1;
         }},
        {"items taken off many lines",
         [](Document &d) {
             for (qsizetype i = 0; i < d.lines.size(); i += 2)
                 d.lines[i].item.clear();
             for (Line &l : d.lines)
                 l.value += 1;
         }},
        {"un-posted", [](Document &d) { d.posted = false; }},
        {"posted with lines rewritten",
         [](Document &d) {
             d.posted = true;
             d.lines = lines(8, true);
         }},
        {"cancelled", [](Document &d) { d.cancel = true; }},
        {"un-cancelled with many lines",
         [](Document &d) {
             d.cancel = false;
             d.lines = lines(5, true);
         }},
        {"made a sale",
         [](Document &d) {
             d.kind = DocKind::SaleInvoice;
             d.lines = lines(6, false);
         }},
        {"every line removed", [](Document &d) { d.lines.clear(); }},
    };
    for (const Step &step : steps) {
        for (Document *d : {&bill, &sale}) {
            step.edit(*d);
            save(*d);
            ASSERT_FALSE(HasFatalFailure()) << step.what;
            expectKeptAsRecomputed(step.what);
        }
    }
    ASSERT_TRUE(deleteDocument(mDb, *sale.tranNo, &mError)) << mError.toStdString();
    expectKeptAsRecomputed("deleted");
}

// A draft saved posted with its lines' batches chosen (as a converted document awaiting its
// batches is): kept by the writer's pass however few of its lines change, since posting it walks
// every line anyway; each line writes its batch alone, so that the indexes and totals over its
// other columns are left alone, and the rows of the lines' dates stay as they were.
TEST_F(DocumentWriterTotals, ADraftPostedWithItsBatchesChosenWritesOnlyWhatChanged)
{
    // What the save writes besides the batches: the writer's mark, another column of a stock
    // line, a row of the lines' dates.
    for (const char *sql :
         {"CREATE TEMP TABLE Written (What TEXT)",
          "CREATE TEMP TRIGGER MarkWritten AFTER INSERT ON main.WriterMarks BEGIN "
          "INSERT INTO Written VALUES ('mark'); END",
          "CREATE TEMP TRIGGER OtherColumnWritten AFTER UPDATE OF ItemCode, LocationID, StockIn, "
          "StockOut, ItemValue ON main.StockFlow BEGIN INSERT INTO Written VALUES ('other "
          "column'); END",
          "CREATE TEMP TRIGGER DateRemoved AFTER DELETE ON main.StockLineDates BEGIN "
          "INSERT INTO Written VALUES ('line date'); END",
          "CREATE TEMP TRIGGER DateAdded AFTER INSERT ON main.StockLineDates BEGIN "
          "INSERT INTO Written VALUES ('line date'); END",
          "CREATE TEMP TRIGGER DateChanged AFTER UPDATE ON main.StockLineDates BEGIN "
          "INSERT INTO Written VALUES ('line date'); END"})
        ASSERT_TRUE(mDb.exec(QString::fromLatin1(sql), {}, &mError)) << mError.toStdString();
    const auto written = [this] {
        QStringList what;
        QSqlQuery rows = mDb.query(QStringLiteral("SELECT DISTINCT What FROM Written"));
        while (rows.next())
            what << rows.value(0).toString();
        return what;
    };
    for (const int chosen : {30, 20}) {
        SCOPED_TRACE(chosen);
        Document draft;
        draft.kind = DocKind::SaleInvoice;
        draft.party = 12001002;
        draft.posted = false;
        draft.lines = lines(30, false);
        for (Line &l : draft.lines)
            l.batch.clear();
        save(draft);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Written")));

        draft.posted = true;
        for (int i = 0; i < chosen; ++i)
            draft.lines[i].batch = QStringLiteral("B1");
        save(draft);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(written().join(QStringLiteral(", ")).toStdString(), "mark");
        expectKeptAsRecomputed(chosen == 30 ? "every line's batch chosen"
                                            : "two thirds of the batches chosen");
    }
}

TEST_F(DocumentWriterTotals, ACostedReceiptSavedByEitherWayMakesTheCostsStale)
{
    Document sale;
    sale.kind = DocKind::SaleInvoice;
    sale.party = 12001002;
    sale.lines = lines(30, false);
    setCostsCurrent();
    save(sale);
    EXPECT_EQ(costsCurrent(), 1) << "a sale moves no average cost";

    Document bill;
    bill.lines = lines(30, true);
    save(bill);
    EXPECT_EQ(costsCurrent(), 0) << "a new bill, by the writer's pass";
    setCostsCurrent();
    bill.lines[3].in += 1;
    save(bill);
    EXPECT_EQ(costsCurrent(), 0) << "one line of the bill, by the triggers";
    setCostsCurrent();
    bill.posted = false;
    for (Line &l : bill.lines)
        l.in += 1;
    save(bill);
    EXPECT_EQ(costsCurrent(), 0) << "the bill un-posted with its lines, by the writer's pass";
}

TEST_F(DocumentWriterTotals, AFailedSaveLeavesTotalsAndMarksAsTheyWere)
{
    Document bill;
    bill.lines = lines(10, true);
    save(bill);
    const QStringList tables = {QStringLiteral("AccountMonthTotals"),
                                QStringLiteral("ItemStockTotals"), QStringLiteral("ItemDocuments"),
                                QStringLiteral("StockLineDates"), RunningTotals::WriterMark};
    const QString before = rowsOf(tables);

    // Many lines written, then a line set that cannot be written: the pass had begun.
    for (Line &l : bill.lines)
        l.in += 5;
    DocumentRows rows = rowsFor(bill);
    LineSet broken;
    broken.table = QStringLiteral("AgingDr");
    broken.keyColumn = QStringLiteral("Serial");
    broken.columns = {QStringLiteral("NoSuchColumn")};
    broken.rows = {LineRow{{}, {1}}};
    rows.lineSets << broken;
    EXPECT_EQ(writeDocument(mDb, rows, &mError), 0);
    EXPECT_EQ(rowsOf(tables), before);

    // Inside a caller's transaction the mark goes with the caller's rollback.
    {
        Transaction outer(mDb);
        EXPECT_EQ(writeDocument(mDb, rows, &mError), 0);
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(rowsOf(tables), before);
    expectKeptAsRecomputed("after the failed saves");
}

TEST_F(DocumentWriterTotals, AFileWhoseTriggersDoNotLookAtTheMarkGetsTheNewOnesWhenOpened)
{
    // As a file of an earlier version: no marks table, a trigger that keeps every line.
    const QString trigger = scalarText(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE name = 'TR_ItemStockTotals_LineAdded'"));
    ASSERT_TRUE(trigger.contains(RunningTotals::WriterMark));
    QString older = trigger;
    older.replace(QRegularExpression(QStringLiteral(" WHEN .* BEGIN ")), QStringLiteral(" BEGIN "));
    ASSERT_NE(older, trigger);
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TRIGGER TR_ItemStockTotals_LineAdded")));
    ASSERT_TRUE(mDb.exec(older, {}, &mError)) << mError.toStdString();
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TABLE ") + RunningTotals::WriterMark));
    const QString path = mDb.filePath();
    mDb.close();

    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
        for (const QString &sql : derived.triggerSql)
            EXPECT_EQ(scalarText(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = "
                                                "'trigger' AND name = ?"),
                                 {sql.section(u' ', 2, 2)}),
                      sql);
    }
    Document bill;
    bill.lines = lines(20, true);
    save(bill);
    expectKeptAsRecomputed("saved after the file was opened");
}

// A document made from none deleted after one of the documents made from it: the row of the one
// deleted first stays (a conversion made it) but joins nothing, and what still stands of what was
// made from it stays joined through it, one chain.
class DeletedLinks : public DataFileFixture
{
protected:
    qint64 document(int kind, std::optional<qint64> madeFrom = std::nullopt)
    {
        qint64 tranNo = 0;
        QString error;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("Transactions"),
            {QStringLiteral("DocNo"), QStringLiteral("TranType"), QStringLiteral("TranDate"),
             QStringLiteral("FYID"), QStringLiteral("CompanyID"), QStringLiteral("Posted"),
             QStringLiteral("Cancel"), QStringLiteral("InvLedger")},
            {++mDocNo, kind, QStringLiteral("2026-08-10"), 1, 1, 1, 0, 1}, &error, &tranNo))
            << error.toStdString();
        if (madeFrom) {
            EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("ConvertedDocuments"),
                                  {QStringLiteral("TargetTranNo"), QStringLiteral("SourceTranNo"),
                                   QStringLiteral("Once")},
                                  {tranNo, *madeFrom, 0}, &error))
                << error.toStdString();
        }
        return tranNo;
    }
    int mDocNo = 0;
};

TEST_F(DeletedLinks, ADocumentMadeFromNoneIsDeletedAfterOneMadeFromIt)
{
    const qint64 invoice = document(DocKind::SalesTaxInvoice);
    const qint64 challan = document(DocKind::DeliveryChallan, invoice);
    const qint64 pass = document(DocKind::OutwardGatePass, invoice);
    const qint64 again = document(DocKind::OutwardGatePass, invoice);
    QString error;
    ASSERT_TRUE(deleteDocument(mDb, challan, &error)) << error.toStdString();
    ASSERT_TRUE(deleteDocument(mDb, invoice, &error)) << error.toStdString();
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT group_concat(TranNo) FROM Transactions WHERE "
                                        "TranNo IN (?, ?, ?, ?)"),
                         {invoice, challan, pass, again})
                  .toString(),
              QStringLiteral("%1,%2").arg(pass).arg(again));
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM ConvertedDocuments WHERE "
                                        "SourceTranNo IS NULL AND TargetTranNo IN (?, ?, ?)"),
                         {challan, pass, again})
                  .toInt(),
              3);
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT group_concat(TranNo || '-' || JoinedTranNo || '-' "
                                        "|| Supplies) FROM JoinedDocuments"))
                  .toString(),
              QStringLiteral("%1-%2-0").arg(pass).arg(again));
}

// An invoice made from a quotation, delivered under two challans, is deleted: the challans pass
// to the quotation, whose supplies are apart, and stay one chain through the invoice; an order
// made from the quotation, deleted, passes what was made from it to the quotation alone.
TEST_F(DeletedLinks, WhatWasMadeFromAGoodsDocumentOfAnOfferStaysOneChain)
{
    const qint64 quotation = document(DocKind::Quotation);
    const qint64 invoice = document(DocKind::SalesTaxInvoice, quotation);
    const qint64 challan = document(DocKind::DeliveryChallan, invoice);
    const qint64 again = document(DocKind::DeliveryChallan, invoice);
    const qint64 order = document(DocKind::SaleOrder, quotation);
    document(DocKind::SalesTaxInvoice, order);
    document(DocKind::DeliveryChallan, order);
    QString error;
    ASSERT_TRUE(deleteDocument(mDb, invoice, &error)) << error.toStdString();
    ASSERT_TRUE(deleteDocument(mDb, order, &error)) << error.toStdString();
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM ConvertedDocuments WHERE "
                                        "SourceTranNo = ? AND TargetTranNo IN (SELECT "
                                        "TranNo FROM Transactions)"),
                         {quotation})
                  .toInt(),
              4);
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT group_concat(TranNo || '-' || JoinedTranNo || '-' "
                                        "|| Supplies) FROM JoinedDocuments"))
                  .toString(),
              QStringLiteral("%1-%2-0").arg(challan).arg(again));
}

} // namespace
} // namespace meridex
