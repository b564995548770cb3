#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace meridex::Schema {

// The data file's tables, described once. The description drives CREATE TABLE; identifiers
// written into SQL by generic code (inserts, record-set writes) should come from here or from
// query constants, quoted with quoteIdentifier().

inline constexpr int Version = 1; // stored in PRAGMA user_version
// Marks a data file of this program: stored in PRAGMA application_id ("MDXF") by create(), and
// by upgrade() in a file made before the mark.
inline constexpr int ApplicationId = 0x4D445846;

enum class ColumnType {
    AutoNumber, // INTEGER PRIMARY KEY AUTOINCREMENT: assigned by the database, never written
    Whole,      // byte, integer, long: INTEGER
    Number,     // number and money: REAL
    Date,       // ISO text "yyyy-MM-dd" (bind with sqlDate())
    DateTime,   // ISO text "yyyy-MM-dd HH:mm:ss" (bind with sqlDateTime())
    YesNo,      // INTEGER 0/1, default 0; a NULL written to it is stored as 0, any other value
                // than 0 or 1 is refused
    Text,       // text and long text: TEXT COLLATE NOCASE (compared without regard to case)
    ExactText,  // TEXT compared exactly (password hashes)
    Bytes,      // BLOB
};

struct Column
{
    QString name;
    ColumnType type;
};

// A TranNo-style reference whose parent's delete removes the row.
struct Cascade
{
    QString column;
    QString parentTable;
    QString parentColumn;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QStringList primaryKey; // empty for a table without key; AutoNumber keys are listed too
    QList<Cascade> cascades;
    QList<QStringList> indexes; // each entry one index over these columns (docs/indexes.md)
};

const QList<Table> &tables();
// The table named so (without regard to case), or nullptr.
const Table *findTable(const QString &name);
// The document header: the columns of Transactions but its key TranNo, in the table's order
// (DocNo .. InvLedger, 47), as every document writer binds them.
const QStringList &documentHeaderColumns();

// The table of the data file's mark (datafilemark.h): one row, the file's id and its count of
// commits.
QString markTable(); // "DataFileMark"

// The two columns of Currencies whose names end in two no-break spaces (U+00A0 U+00A0).
QString currencySymbolColumn(); // "CCode\u00A0\u00A0"
QString currencyNameColumn();   // "Curency\u00A0\u00A0"

// Creates every table, key, index and delete cascade of the data file in db, its mark's row (a new
// id, no commit counted yet), and stamps the schema version and the program's mark. Runs inside the caller's transaction when there is one (the connection creates
// a new file in one transaction with its starter rows). On failure returns false with *error set.
bool create(QSqlDatabase db, QString *error);

// Brings an existing data file up to the description: creates the tables it lacks (empty, but for
// the waiting documents and the conversions' origins, filled from what the file tells) and adds
// the columns a table gained later; a file whose conversions' table is new or gains the column
// that marks a conversion read from a back-reference has the conversions its documents'
// back-references tell read once. It creates the indexes it lacks and drops the program's own
// indexes ("IX_...") that the description no longer has, creates the running totals
// (runningtotals.h) with their triggers, filled from the lines when they are new, and gives a file
// made before the program's mark the mark, and one made before the data file's mark its mark's
// row (a new id, no commit counted yet). Cheap when nothing is missing, and then it writes
// nothing. Runs inside the caller's transaction when there is one.
bool upgrade(QSqlDatabase db, QString *error);

// The name of the index over these columns of table ("IX_Table_Col1_Col2").
QString indexName(const QString &table, const QStringList &columns);
// The index of an aging table (AgingDr, or AgingCr with its VendorInvNo) that leads with the
// company, year and party: one party's rows grouped by invoice.
QString agingPartyIndex(const QString &table, bool withVendorInvoice);

} // namespace meridex::Schema
