/*
 * Fills a test database with categories, items, production notes, issue notes and one production
 * document, in figures small enough to check a report by hand. The writes go through one
 * NoteWriter, whose success flag turns false at the first failure and makes the later calls do
 * nothing, so the error text of that failure stays and the result is read once at the end. Parents
 * come first: categories, then sub-categories, then items, then the notes that move them. Items A,
 * B and the service are not added here, so the stock year must already be written.
 */
#include "notesyear.h"

#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"

namespace meridex::test {

namespace {

// The caller states the gross and nothing here checks it against quantity and rate, so a changed
// quantity needs a changed gross too: 9 at 20 carries 180.
struct NoteLine
{
    QString itemCode;
    double quantity; // bonus included; on a production document a negative one is consumed
    double rate;
    double gross; // the quantity without bonus times the rate
};

// Set up as an aggregate from a connection and an error pointer. It keeps a reference to the
// connection, which must outlive it.
struct NoteWriter
{
    Connection &connection;
    QString *error;
    bool ok = true;

    void row(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        if (ok)
            ok = insertRow(connection.database(), table, columns, values, error);
    }

    // A note (or, for kind 42, a production document) with its lines at one location; a
    // note's voucher debits 50001005 and credits 13001001 with its total.
    void note(int kind, int docNo, const QDate &date, int location, const QList<NoteLine> &lines,
              bool posted = true, bool cancel = false, int fyId = StockYear::Year,
              int companyId = StockYear::Company)
    {
        if (!ok)
            return;
        // An issue note takes stock out whatever the sign of its quantities; for the other kinds
        // the sign of each line decides.
        const bool out = kind == DocKind::MaterialIssueNote;
        DocumentRows rows;
        DocumentHeader &h = rows.header;
        h.docNo = docNo;
        h.tranDate = date;
        h.tranType = kind;
        h.partyCode = 50001005;
        h.partyCode2 = 13001001;
        h.locationFrom = location;
        h.locationTo = location;
        h.stamp(fyId, companyId, 1, QDateTime(date, QTime(9, 0)));
        h.posted = posted;
        h.cancel = cancel;
        LineSet stock;
        stock.table = QStringLiteral("StockFlow");
        stock.keyColumn = QStringLiteral("FlowId");
        stock.orderColumn = QStringLiteral("Serial");
        // The values of each row below are matched to these names by position, so a column added
        // here needs its value at the same place there.
        stock.columns = {QStringLiteral("ItemCode"),  QStringLiteral("Packs"),
                         QStringLiteral("StockIn"),   QStringLiteral("StockOut"),
                         QStringLiteral("Rate"),      QStringLiteral("GrossAmt"),
                         QStringLiteral("ItemValue"), QStringLiteral("TotalInclTax"),
                         QStringLiteral("LocationID")};
        for (const NoteLine &line : lines) {
            // The sign picks the column and the stored quantity is positive: -40 on the production
            // document gives Packs 40, StockOut 40 and a null StockIn, while 3 on a production
            // note gives StockIn 3 and a null StockOut.
            const bool leaves = out || line.quantity < 0;
            const double quantity = qAbs(line.quantity);
            stock.rows.append({{},
                               {line.itemCode, quantity, leaves ? QVariant() : QVariant(quantity),
                                leaves ? QVariant(quantity) : QVariant(), line.rate, line.gross,
                                line.gross, line.gross, location}});
            // Must be complete before the voucher is built, as both its lines take this sum:
            // production note 1 adds 10 and 21. A consumed line adds its gross as well and is not
            // subtracted.
            h.trAmount += line.gross;
        }
        rows.lineSets.append(stock);
        if (kind != DocKind::Production) {
            LineSet voucher;
            voucher.table = QStringLiteral("SubTransactions");
            voucher.keyColumn = QStringLiteral("Serial");
            voucher.columns = {QStringLiteral("AccCode"), QStringLiteral("Debit"),
                               QStringLiteral("Credit")};
            // Debit and credit carry the same amount, so the voucher balances; the unused side is
            // null, not zero.
            voucher.rows = {{{}, {h.partyCode, h.trAmount, QVariant()}},
                            {{}, {h.partyCode2, QVariant(), h.trAmount}}};
            rows.lineSets.append(voucher);
        }
        // A zero result from writeDocument counts as failure and stops the later writes.
        ok = writeDocument(connection, rows, error) != 0;
    }
};

} // namespace

bool writeNotesYear(Connection &connection, NotesYear &year, QString *error)
{
    // The order matters: the notes use items of the stock year, and a failure there skips the
    // notes.
    return writeStockYear(connection, year, error) && writeNotes(connection, error);
}

bool writeNotes(Connection &connection, QString *error)
{
    NoteWriter w{connection, error};
    w.row(QStringLiteral("StockLevel1"), {"CatID", "CatName"},
          {QStringLiteral("RAW"), QStringLiteral("Raw Materials")});
    w.row(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
          {QStringLiteral("RAW01"), QStringLiteral("Resins"), QStringLiteral("RAW")});
    // The quote would end an SQL literal and the % matches any run of characters in a LIKE, so a
    // report that puts this code unescaped into its query shows it here.
    const QString oddSub = NotesYear::OddCategory + QLatin1Char('1');
    w.row(QStringLiteral("StockLevel1"), {"CatID", "CatName"},
          {NotesYear::OddCategory, QStringLiteral("Mixed's")});
    w.row(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
          {oddSub, QStringLiteral("Mixers"), NotesYear::OddCategory});
    const QStringList itemColumns{"ItemCode", "ItemName",       "Unit",  "ValuationType",
                                  "Status",   "ValuationCost2", "CatID", "SubCatID"};
    w.row(QStringLiteral("StockLevel3"), itemColumns,
          {NotesYear::Raw, QStringLiteral("Resin"), QStringLiteral("Kg"), 1, 0, 0.0,
           QStringLiteral("RAW"), QStringLiteral("RAW01")});
    w.row(QStringLiteral("StockLevel3"), itemColumns,
          {NotesYear::Mixer, QStringLiteral("Mixer"), QStringLiteral("Set"), 1, 0, 0.0,
           NotesYear::OddCategory, oddSub});

    const int produced = DocKind::ProductionNote;
    const int issued = DocKind::MaterialIssueNote;
    const QDate tenth(2023, 7, 10);
    const QDate twentieth(2023, 7, 20);
    const QDate fifteenth(2023, 7, 15);
    const QString a = StockYear::ItemA;
    const QString raw = NotesYear::Raw;
    // With note 2 below, item A comes to 10 units for 190, an average of 19.00. The plain mean of
    // the rates 10 and 20 is 15, so the two ways of averaging cannot be confused.
    w.note(produced, 1, tenth, NotesYear::MainStore,
           {{a, 1, 10, 10}, {NotesYear::Mixer, 3, 7, 21}});
    w.note(produced, 2, twentieth, NotesYear::Shop,
           {{a, 9, 20, 180}, {StockYear::ItemB, 2.5, 4, 10}, {StockYear::Service, 1, 500, 500}});
    // The same figures as for item A, so the issues of the raw item also come to 10 units for 190.
    w.note(issued, 1, tenth, NotesYear::MainStore, {{raw, 1, 10, 10}});
    w.note(issued, 2, twentieth, NotesYear::Shop, {{raw, 9, 20, 180}});
    // Dated between the two notes and at the main store, so neither a period around both notes nor
    // that location keeps it out; its kind does.
    w.note(DocKind::Production, 1, QDate(2023, 7, 12), NotesYear::MainStore,
           {{a, 100, 50, 5000}, {raw, -40, 5, 200}});
    // The notes of this loop are large on purpose: one of them let in by mistake would turn 10
    // units for 190 into 1,010 for 1,190.
    for (const auto &[kind, item] : {std::pair{produced, a}, std::pair{issued, raw}}) {
        w.note(kind, 3, fifteenth, NotesYear::MainStore, {{item, 1000, 1, 1000}}, false);
        w.note(kind, 4, fifteenth, NotesYear::MainStore, {{item, 1000, 1, 1000}}, true, true);
        // Numbers 3 and 4 are free in this year and company, so these two notes stand beside the
        // counted notes 1 and 2.
        w.note(kind, 1, QDate(2022, 7, 15), NotesYear::MainStore, {{item, 1000, 1, 1000}}, true,
               false, 1);
        // Shares its number, kind and year with a counted note, so the company alone tells the two
        // apart.
        w.note(kind, 1, fifteenth, NotesYear::MainStore, {{item, 1000, 1, 1000}}, true, false,
               StockYear::Year, 2);
    }
    return w.ok;
}

} // namespace meridex::test
