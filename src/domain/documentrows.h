#pragma once

#include "domain/stockmovement.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

namespace meridex {

// What a save stamps onto a document's rows besides the window's values: the signed-in year,
// company and user, the moment of the save, the company's setting for the kind that says the
// document's lines do not move stock (InvLedger), and whether the company posts automatically
// (the documents a conversion writes are posted, and so is one that waited for its batches when
// a save names them); for the kinds whose stock mark the setting governs, the company's whole
// setting and the operator's answer to the question the save asked (StockMark::bySave).
struct SaveContext
{
    int fyId = 0;
    int companyId = 0;
    int userId = 0;
    QDateTime now;
    bool invLedger = false;
    bool autoPost = true;
    StockMovementFlags stockSetting = {};
    std::optional<bool> goodsMove = std::nullopt; // Yes: the document moves its goods
};

// The values of one `Transactions` header row, as every document window writes it. Each kind
// fills the generic columns it uses; the others keep these defaults (texts empty, numbers 0).
struct DocumentHeader
{
    qint64 docNo = 0;
    QDate tranDate;
    QString nature;
    qint64 empId = 0; // 0: no employee
    QString desc;
    int tranType = 0;
    QString d1, d1Date, d2, d2Date;
    qint64 partyCode = 0;
    qint64 partyCode2 = 0;
    std::array<QString, 12> text; // text1 .. text12
    double numeric1 = 0, numeric2 = 0;
    double discount = 0, tax1 = 0, tax2 = 0, additionalTax = 0, carriage = 0;
    double trAmount = 0, received = 0, balance = 0;
    QString wordsAmt; // the words and " only.", without the currency name
    int locationFrom = 0, locationTo = 0;
    int fyId = 0;
    int companyId = 0;
    int userAdded = 0;
    QDateTime timeAdded;
    int userEdited = 0;
    QDateTime timeEdited;
    bool posted = false;
    bool cancel = false;
    bool invLedger = false;

    // Fills the signed-in year and company and the audit columns: the user and now as both the
    // creator and the last editor (an update writes only the editor).
    void stamp(int fyId, int companyId, int userId, const QDateTime &now);
    // The same from a save's context, with its InvLedger setting.
    void stamp(const SaveContext &context);

    // The 47 header columns in the order every document writes them, `DocNo` to `InvLedger`
    // (Schema::documentHeaderColumns: the table's own order).
    static const QStringList &insertColumns();
    // The same less `UserAdded` and `TimeAdded` (45 names): an edit keeps the creator.
    static const QStringList &updateColumns();

    // Values matching insertColumns() / updateColumns(), ready to bind (dates as ISO text,
    // yes/no as 0/1, money rounded to 4 places).
    QVariantList insertValues() const;
    QVariantList updateValues() const;
};

// How a document's lines in one table are written back at a save.
enum class LinePolicy {
    // Lines keep their identity: rows with a key are updated, rows without one inserted, and
    // stored rows of the document whose key is no longer among the rows are deleted (the journal
    // voucher's account lines).
    UpdateInPlace,
    // Every stored row of the document is deleted and the rows are inserted again (stock and
    // account lines and open items of trading documents). When orderColumn is set it is
    // renumbered 1 to n in row order.
    Rewrite,
};

// One row of a line table. key is the stored row's key (UpdateInPlace), null for a new row.
struct LineRow
{
    QVariant key;
    QVariantList values; // matching LineSet::columns
};

// The rows a document writes into one line table, all under the document's `TranNo`.
struct LineSet
{
    QString table;       // "SubTransactions", "StockFlow", "AgingDr", "AgingCr"
    QString keyColumn;   // the table's key assigned by the database ("Serial", "FlowId")
    QString orderColumn; // Rewrite only: renumbered 1..n ("Serial" of StockFlow); may be empty
    LinePolicy policy = LinePolicy::Rewrite;
    QStringList columns; // written columns, without TranNo, the key and orderColumn
    QList<LineRow> rows;
    // Where two sets share a table under one document (a transfer's issuing and receiving
    // lines): the condition on the table's own columns (a constant text, no values) that the
    // set's stored rows meet; the set keeps, updates and deletes only those. Empty: every row
    // of the document in the table belongs to the set.
    QString rowFilter;
    // When set, the set covers only the document's stored rows whose scopeColumn equals
    // scopeValue (the lines of one stock location, the open items of one party): Rewrite
    // deletes and UpdateInPlace compares only those, and the rows of other scopes stay.
    QString scopeColumn;
    QVariant scopeValue;
};

// Everything one save writes: the header and the line sets, in one transaction.
struct DocumentRows
{
    std::optional<qint64> tranNo; // set: update that header; unset: insert a new one
    DocumentHeader header;
    QList<LineSet> lineSets;
    // When set, the account lines (SubTransactions) are checked to balance to the cent before
    // the transaction commits.
    bool checkBalance = true;
    // Header columns an update leaves as stored (the back-references that conversions write
    // onto a document, which re-saving it keeps).
    QStringList keptOnUpdate;
};

} // namespace meridex
