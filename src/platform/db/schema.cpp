#include "platform/db/schema.h"

#include "platform/db/datafilefailure.h"
#include "platform/db/runningtotals.h"
#include "base/accounttypes.h"
#include "base/backreferences.h"
#include "base/documentkinds.h"
#include "base/sqltext.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace meridex::Schema {

namespace {

using enum ColumnType;

// Appends name1 ... nameN of one type (text1 ... text12, Operator1 ... Operator9).
void appendNumbered(QList<Column> &columns, const QString &stem, int count, ColumnType type)
{
    for (int i = 1; i <= count; ++i)
        columns.append({stem + QString::number(i), type});
}

Table companies()
{
    return {QStringLiteral("Companies"),
            {{"CompanyID", Whole},
             {"name", Text},
             {"address", Text},
             {"telephones", Text},
             {"fax", Text},
             {"website", Text},
             {"email", Text},
             {"ntn", Text},
             {"SalesTaxReg", Text},
             {"description", Text},
             {"Active", YesNo},
             {"Status", YesNo},
             {"StockMovement", Whole},
             {"stocklocationid", Whole},
             {"country", Text},
             {"currencyname", Text},
             {"ccode", Text},
             {"cserial", Whole},
             {"QF", Whole},
             {"QTM", Whole},
             {"POF", Whole},
             {"POTM", Whole},
             {"DCF", Whole},
             {"DCTM", Whole},
             {"SIF", Whole},
             {"SITM", Whole},
             {"SIFtax", Whole},
             {"SITMtax", Whole},
             {"termsinvoice", Text},
             {"termspo", Text},
             {"termsquote", Text},
             {"invoicefooter", Text}},
            {"CompanyID"},
            {},
            {}};
}

Table userRights()
{
    QList<Column> columns{{"RightID", Whole}, {"RightType", Text}};
    appendNumbered(columns, QStringLiteral("Operator"), 9, YesNo);
    return {QStringLiteral("UserRights"), columns, {"RightID"}, {}, {}};
}

Table transactions()
{
    QList<Column> columns{{"TranNo", AutoNumber}, {"DocNo", Whole},     {"DocNo2", Whole},
                          {"TranDate", Date},     {"Nature", Text},     {"EmpID", Whole},
                          {"Desc", Text},         {"TranType", Whole},  {"D1", Text},
                          {"D1Date", Text},       {"D2", Text},         {"D2Date", Text},
                          {"PartyCode", Whole},   {"PartyCode2", Whole}};
    appendNumbered(columns, QStringLiteral("text"), 12, Text);
    columns +=
        QList<Column>{{"Numeric1", Number},     {"Numeric2", Number},    {"Discount", Number},
                      {"Tax1", Number},         {"Tax2", Number},        {"AdditionalTax", Number},
                      {"Carriage", Number},     {"TrAmount", Number},    {"Received", Number},
                      {"Balance", Number},      {"WordsAmt", Text},      {"LocationFrom", Whole},
                      {"LocationTo", Whole},    {"FYID", Whole},         {"CompanyID", Whole},
                      {"UserAdded", Whole},     {"TimeAdded", DateTime}, {"UserEdited", Whole},
                      {"TimeEdited", DateTime}, {"Posted", YesNo},       {"Cancel", YesNo},
                      {"InvLedger", YesNo}};
    return {QStringLiteral("Transactions"),
            columns,
            {"TranNo"},
            {},
            {{"CompanyID", "FYID", "TranType", "DocNo"},
             {"CompanyID", "FYID", "TranDate", "Posted", "Cancel", "InvLedger", "TranType"},
             {"CompanyID", "FYID", "PartyCode2", "TranType"},
             {"TranType", "DocNo"},
             {"CompanyID", "FYID", "D1", "PartyCode2"},
             {"CompanyID", "FYID", "D2", "PartyCode2"},
             {"CompanyID", "FYID", "TranType", "text1"},
             {"CompanyID", "FYID", "PartyCode2", "text1", "TranType", "Posted", "Cancel"}}};
}

Cascade tranNoCascade()
{
    return {QStringLiteral("TranNo"), QStringLiteral("Transactions"), QStringLiteral("TranNo")};
}

Table stockFlow()
{
    return {QStringLiteral("StockFlow"),
            {{"FlowId", AutoNumber},   {"TranNo", Whole},    {"Serial", Whole},
             {"ItemCode", Text},       {"ItemName", Text},   {"ProductSerials", Text},
             {"BatchNo", Text},        {"Expiry", Date},     {"Packs", Number},
             {"PackPcs", Number},      {"StockIn", Number},  {"StockOut", Number},
             {"Unit", Text},           {"Rate", Number},     {"GrossAmt", Number},
             {"DiscRate", Number},     {"DiscAmt", Number},  {"ItemValue", Number},
             {"Tax1RateType", YesNo},  {"Tax1Rate", Number}, {"Tax1Amt", Number},
             {"Tax2RateType", YesNo},  {"Tax2Rate", Number}, {"Tax2Amt", Number},
             {"TotalInclTax", Number}, {"Packing", Text},    {"LocationID", Whole},
             {"Balance", Number}},
            {"FlowId"},
            {tranNoCascade()},
            {{"TranNo"},
             {"ItemCode", "BatchNo", "Expiry", "TranNo", "StockIn", "StockOut", "LocationID"},
             {"BatchNo"}}};
}

// Which document each conversion made from which: a target's row stays when the target is
// deleted (its source then still names a conversion made); a deleted source's rows pass to the
// document it was made from (deleteDocument), else name no source (NULL: a conversion made the
// target all the same); a delete outside deleteDocument takes them with it. Once: the source is
// a delivery, which stands converted into one document (or one chain of them) at a time.
// FromBackReference: the row was read from the source's back-reference by the upgrade of a file
// whose version kept no row of that conversion (backReferencesFill); a column added later.
Table convertedDocuments()
{
    return {QStringLiteral("ConvertedDocuments"),
            {{"TargetTranNo", Whole},
             {"SourceTranNo", Whole},
             {"Once", YesNo},
             {"FromBackReference", YesNo}},
            {"TargetTranNo"},
            {{QStringLiteral("SourceTranNo"), QStringLiteral("Transactions"),
              QStringLiteral("TranNo")}},
            {{"SourceTranNo"}}};
}

// Which document each conversion made from which, as it made it, with the kinds of both: written
// with the conversion's ConvertedDocuments row and never passed on nor removed, so that where a
// deleted document's conversions passed to its own source the tree of the conversions is still
// known (which parts of an invoice a bill bills: BilledOnce).
Table conversionOrigins()
{
    return {QStringLiteral("ConversionOrigins"),
            {{"TargetTranNo", Whole},
             {"TargetType", Whole},
             {"SourceTranNo", Whole},
             {"SourceType", Whole}},
            {"TargetTranNo"},
            {},
            {}};
}

// The documents a conversion wrote waiting for their batches (AwaitingBatches): a row from the
// conversion until the save that names them finishes the document.
Table waitingDocuments()
{
    return {
        QStringLiteral("WaitingDocuments"), {{"TranNo", Whole}}, {"TranNo"}, {tranNoCascade()}, {}};
}

// Documents that conversions linked through a document since deleted, which was made from none:
// what was made from it stays one chain of goods (Supplies 0: a goods document deleted) or one
// offer's supplies (Supplies 1: an offer deleted) through it (deleteDocument, StockMark).
Table joinedDocuments()
{
    return {QStringLiteral("JoinedDocuments"),
            {{"TranNo", Whole}, {"JoinedTranNo", Whole}, {"Supplies", YesNo}},
            {"TranNo", "JoinedTranNo"},
            {tranNoCascade(),
             {QStringLiteral("JoinedTranNo"), QStringLiteral("Transactions"),
              QStringLiteral("TranNo")}},
            {{"JoinedTranNo"}}};
}

// What a document's stock mark was written under (StockMark): the company's stock setting of its
// first save and of the operator's last answer about its goods (a bit per kind that moved stock:
// 1 inward gate passes, 2 bills, 4 outward gate passes, 8 challans, 16 invoices) with the question
// that answer was to (AnsweredAbout), whether its chain carries further goods of its offer, a
// return note's mark as a return, and the setting of the save that last stopped it counting its
// goods (a cancel or an un-post of a document that counted them: StoppedUnder). A document stored
// before this was kept has no row; the columns after ReturnKeptOut came later, and the upgrade
// adds them to an older file's table (laterColumns).
Table stockMarks()
{
    return {QStringLiteral("StockMarks"),
            {{"TranNo", Whole},
             {"Setting", Whole},
             {"Answered", Whole},
             {"FurtherGoods", YesNo},
             {"ReturnKeptOut", Whole},
             {"AnsweredAbout", Whole},
             {"StoppedUnder", Whole},
             {"StoppedTyped", Whole}},
            {"TranNo"},
            {tranNoCascade()},
            {{"Answered"}}};
}

Table subTransactions()
{
    return {QStringLiteral("SubTransactions"),
            {{"Serial", AutoNumber},
             {"TranNo", Whole},
             {"AccCode", Whole},
             {"AccName", Text},
             {"Desc", Text},
             {"Debit", Number},
             {"Credit", Number},
             {"Balance", Number},
             {"Status", Text}},
            {"Serial"},
            {tranNoCascade()},
            {{"TranNo", "AccCode", "Debit", "Credit"}, {"AccCode", "TranNo", "Debit", "Credit"}}};
}

// AgingDr and AgingCr share their columns; the payables carry the supplier's invoice number.
QStringList agingPartyColumns(bool withVendorInvoice)
{
    QStringList columns{"CompanyID", "FYID", "PartyCode", "DocNo", "TranDate"};
    if (withVendorInvoice)
        columns << QStringLiteral("VendorInvNo");
    columns << QStringList{"TranType", "TranNo", "TrAmount", "TrAmountExTax", "TotPayment"};
    return columns;
}

Table aging(const QString &name, bool withVendorInvoice)
{
    QList<Column> columns{
        {"Serial", AutoNumber}, {"TranNo", Whole}, {"DocNo", Whole}, {"DocNo2", Whole}};
    if (withVendorInvoice)
        columns.append({QStringLiteral("VendorInvNo"), Text});
    columns += QList<Column>{{"TranDate", Date},  {"TranDate2", Date},    {"PartyCode", Whole},
                             {"TranType", Whole}, {"TrAmount", Number},   {"TrAmountExTax", Number},
                             {"Return", Number},  {"Payment", Number},    {"WHTaxRt", Number},
                             {"WHTax", Number},   {"FloodTaxRt", Number}, {"FloodTax", Number},
                             {"STRt", Number},    {"STax", Number},       {"Discount", Number},
                             {"AdvAdj", Number},  {"TotPayment", Number}, {"FYID", Whole},
                             {"CompanyID", Whole}};
    // The open items group a year's rows by invoice in the order they are listed (date, then
    // number): the covering index serves the grouping in its order with every sum the open
    // items and the realization take, without reading the table or sorting.
    QStringList openItem{"FYID", "CompanyID", "TranDate"};
    if (withVendorInvoice)
        openItem << QStringLiteral("VendorInvNo");
    openItem << QStringList{"DocNo",         "PartyCode",  "TranType", "TranNo",  "TrAmount",
                            "TrAmountExTax", "TotPayment", "Return",   "Payment", "WHTax",
                            "FloodTax",      "STax",       "AdvAdj",   "Discount"};
    // One party's open balances: the same groups of the party's rows alone.
    const QStringList partyItem = agingPartyColumns(withVendorInvoice);
    return {name,
            columns,
            {"Serial"},
            {tranNoCascade()},
            {{"TranNo"}, {"PartyCode"}, openItem, partyItem}};
}

Table accLevel3()
{
    return {QStringLiteral("AccLevel3"),
            {{"AccCode", Whole},  {"AccName", Text},       {"Level1ID", Whole},
             {"Level2ID", Whole}, {"Contact", Text},       {"Address", Text},
             {"Branch", Text},    {"AccountTitle", Text},  {"AccountNo", Text},
             {"Phone", Text},     {"Mobile", Text},        {"Fax", Text},
             {"EMail", Text},     {"Website", Text},       {"SalesTaxRegnNo", Text},
             {"NTN", Text},       {"CreditLimit", Number}, {"CreditTerms", Text},
             {"Remarks", Text},   {"Default", YesNo},      {"EmpID", Whole},
             {"SectorID", Whole}, {"Region1ID", Whole},    {"Region2ID", Whole}},
            {"AccCode"},
            {},
            // The parties by name: the party-wise reports read each one's rows in this order.
            {{"AccName"}}};
}

Table stockLevel3()
{
    return {QStringLiteral("StockLevel3"),
            {{"ItemCode", Text},
             {"ItemName", Text},
             {"Description", Text},
             {"BrandID", Whole},
             {"Rack", Text},
             {"PurchasePrice", Number},
             {"SellingPrice", Number},
             {"sellingprice2", Number},
             {"sellingprice3", Number},
             {"PackPcs", Number},
             {"Unit", Text},
             {"ReorderLevel", Number},
             {"Tax1RateType", YesNo},
             {"Tax1Rate", Number},
             {"Tax2RateType", YesNo},
             {"Tax2Rate", Number},
             {"ValuationCost1", Number},
             {"ValuationCost2", Number},
             {"ValuationType", YesNo},
             {"Status", YesNo},
             {"CatID", Text},
             {"SubCatID", Text}},
            {"ItemCode"},
            {},
            // The items by category: the item summaries' print-outs walk them in this order.
            {{"CatID", "ItemCode"}}};
}

Table employees()
{
    return {QStringLiteral("Employees"),
            {{"EmpID", AutoNumber},
             {"EmpName", Text},
             {"FatherName", Text},
             {"Address", Text},
             {"Telephone", Text},
             {"EMail", Text},
             {"DateofBirth", Date},
             {"NICNo", Text},
             {"Department", Text},
             {"Designation", Text},
             {"Salary", Number},
             {"DateJoin", Date},
             {"DateLeft", Date},
             {"Remarks", Text},
             {"Reference", Text},
             {"Status", YesNo}},
            {"EmpID"},
            {},
            {}};
}

// The data file's mark: one row, written by create() or upgrade() and raised by every commit.
Table dataFileMark()
{
    return {markTable(), {{"FileID", Bytes}, {"Commits", Whole}}, {}, {}, {}};
}

QList<Table> buildTables()
{
    return {
        companies(),
        {QStringLiteral("FinancialYear"),
         {{"FYID", Whole},
          {"FinancialYearStart", Date},
          {"FinancialYearEnd", Date},
          {"Abbreviation", Text}},
         {"FYID"},
         {},
         {}},
        {QStringLiteral("businessinfo"),
         {{"companyid", Whole}, {"userid", Whole}, {"fyid", Whole}},
         {},
         {},
         {}},
        {QStringLiteral("Users"),
         {{"UserID", Whole}, {"UserName", Text}, {"Password", ExactText}, {"Notes", Text}},
         {"UserID"},
         {},
         {}},
        userRights(),
        {QStringLiteral("Currencies"),
         {{"Serial", Whole},
          {"Country", Text},
          {currencySymbolColumn(), Text},
          {currencyNameColumn(), Text}},
         {"Serial"},
         {},
         {}},
        {QStringLiteral("HelpIndex"),
         {{"ID", Whole}, {"Heading", Text}, {"Matter", Text}},
         {"ID"},
         {},
         {}},
        {QStringLiteral("TranType"),
         {{"TranType", Whole}, {"Name", Text}, {"short", Text}},
         {"TranType"},
         {},
         {}},
        transactions(),
        stockFlow(),
        subTransactions(),
        aging(QStringLiteral("AgingDr"), false),
        aging(QStringLiteral("AgingCr"), true),
        convertedDocuments(),
        conversionOrigins(),
        waitingDocuments(),
        joinedDocuments(),
        stockMarks(),
        {QStringLiteral("AccLevel1"),
         {{"TypeID", Whole}, {"Type", Text}, {"NatureID", Whole}},
         {"TypeID"},
         {},
         {}},
        {QStringLiteral("AccLevel2"),
         {{"Level2ID", Whole}, {"L2AccName", Text}, {"TypeID", Whole}},
         {"Level2ID"},
         {},
         {}},
        accLevel3(),
        {QStringLiteral("FS"), {{"FSID", Whole}, {"FSType", Text}}, {"FSID"}, {}, {}},
        {QStringLiteral("FSNature"),
         {{"NatureID", Whole}, {"FSID", Whole}, {"AccNatureTop", Text}},
         {"NatureID"},
         {},
         {}},
        {QStringLiteral("TempBS"),
         {{"TypeID", Whole}, {"NatureID", Whole}, {"Type", Text}, {"Balance", Number}},
         {},
         {},
         {}},
        {QStringLiteral("StockLevel1"), {{"CatID", Text}, {"CatName", Text}}, {"CatID"}, {}, {}},
        {QStringLiteral("StockLevel2"),
         {{"SubCatID", Text}, {"SubCatName", Text}, {"CatID", Text}},
         {"SubCatID"},
         {},
         {}},
        stockLevel3(),
        {QStringLiteral("StockLocation"),
         {{"LocationID", Whole}, {"LocationName", Text}, {"Description", Text}},
         {"LocationID"},
         {},
         {}},
        {QStringLiteral("Brands"),
         {{"BrandID", AutoNumber}, {"BrandName", Text}},
         {"BrandID"},
         {},
         {}},
        employees(),
        {QStringLiteral("Regions1"),
         {{"Region1ID", AutoNumber}, {"Region1Name", Text}},
         {"Region1ID"},
         {},
         {}},
        {QStringLiteral("Regions2"),
         {{"Region2ID", AutoNumber}, {"Region2Name", Text}, {"Region1ID", Whole}},
         {"Region2ID"},
         {},
         {}},
        {QStringLiteral("bizsectors"),
         {{"SectorID", AutoNumber}, {"SectorName", Text}},
         {"SectorID"},
         {},
         {}},
        dataFileMark(),
    };
}

QString columnDefinition(const Column &column)
{
    const QString name = quoteIdentifier(column.name);
    switch (column.type) {
    case AutoNumber: return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case Whole: return name + QStringLiteral(" INTEGER");
    case Number: return name + QStringLiteral(" REAL");
    case Date:
    case DateTime:
    case ExactText: return name + QStringLiteral(" TEXT");
    case YesNo:
        // Like a yes/no field, the column cannot hold NULL: a NULL written to it (a record set's
        // blank value) becomes the default No rather than failing the whole save.
        return name + QStringLiteral(" INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0 CHECK (")
               + name + QStringLiteral(" IN (0, 1))");
    case Text: return name + QStringLiteral(" TEXT COLLATE NOCASE");
    case Bytes: return name + QStringLiteral(" BLOB");
    }
    return name;
}

bool hasAutoNumber(const Table &table)
{
    for (const Column &column : table.columns)
        if (column.type == AutoNumber)
            return true;
    return false;
}

QString createTableStatement(const Table &table)
{
    QStringList parts;
    for (const Column &column : table.columns)
        parts << columnDefinition(column);
    if (!table.primaryKey.isEmpty() && !hasAutoNumber(table)) {
        QStringList key;
        for (const QString &column : table.primaryKey)
            key << quoteIdentifier(column);
        parts << QStringLiteral("PRIMARY KEY (") + key.join(QStringLiteral(", ")) + u')';
    }
    for (const Cascade &cascade : table.cascades) {
        parts << QStringLiteral("FOREIGN KEY (") + quoteIdentifier(cascade.column)
                     + QStringLiteral(") REFERENCES ") + quoteIdentifier(cascade.parentTable)
                     + QStringLiteral(" (") + quoteIdentifier(cascade.parentColumn)
                     + QStringLiteral(") ON DELETE CASCADE");
    }
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(table.name) + QStringLiteral(" (\n  ")
           + parts.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
}

QString createIndexStatement(const Table &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << quoteIdentifier(column);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ")
           + quoteIdentifier(indexName(table.name, columns)) + QStringLiteral(" ON ")
           + quoteIdentifier(table.name) + QStringLiteral(" (") + quoted.join(QStringLiteral(", "))
           + u')';
}

bool run(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (error)
        *error =
            engineFailure(query.lastError().text() + QStringLiteral(" (") + sql.left(80) + u')',
                          db.databaseName());
    return false;
}

// The statement the file stores for an object, empty when it has none.
bool storedSql(QSqlDatabase &db, const QString &type, const QString &name, QString *sql,
               QString *error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"));
    query.addBindValue(type);
    query.addBindValue(name);
    if (!query.exec()) {
        if (error)
            *error = engineFailure(query.lastError(), db.databaseName());
        return false;
    }
    *sql = query.next() ? query.value(0).toString() : QString();
    return true;
}

// The program's own tables that gained columns after their first version, each with the first
// of those columns: an older file's table lacks them from there on.
struct LaterColumns
{
    const char *table;
    const char *first;
};
constexpr LaterColumns laterColumns[] = {{"StockMarks", "AnsweredAbout"},
                                         {"ConvertedDocuments", "FromBackReference"}};

// Adds to an older file's table the columns this version describes after those it has (only the
// tables of laterColumns: a table of the first version is left as the file has it). Each is added
// empty, as a column of a row stored before it was kept; *added tells whether any was.
bool addLaterColumns(QSqlDatabase &db, const Table &table, bool *added, QString *error)
{
    *added = false;
    const auto later = std::ranges::find_if(
        laterColumns, [&table](const LaterColumns &entry) { return table.name == entry.table; });
    if (later == std::end(laterColumns))
        return true;
    QSqlQuery info(db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(table.name) + u')')) {
        if (error)
            *error = engineFailure(info.lastError(), db.databaseName());
        return false;
    }
    QStringList had;
    while (info.next())
        had << info.value(1).toString().toLower();
    info.finish();
    bool fromHere = false;
    for (const Column &column : table.columns) {
        fromHere = fromHere || column.name == QLatin1String(later->first);
        if (!fromHere || had.contains(column.name.toLower()))
            continue;
        if (!run(db,
                 QStringLiteral("ALTER TABLE ") + quoteIdentifier(table.name)
                     + QStringLiteral(" ADD COLUMN ") + columnDefinition(column),
                 error))
            return false;
        *added = true;
    }
    return true;
}

QString triggerName(const QString &statement)
{
    return statement.section(u' ', 2, 2); // "CREATE TRIGGER name ..."
}

// Creates the running totals a file lacks, and makes again (filled from the lines) those whose
// stored definition differs from this version's. A table kept by a trigger whose stored text
// differs from this version's (or that is missing) was kept under another rule: with fill, its
// rows are refilled from the lines as this version counts them, once the triggers are replaced.
bool createRunningTotals(QSqlDatabase &db, bool fill, QString *error)
{
    QString mark;
    if (!storedSql(db, QStringLiteral("table"), RunningTotals::WriterMark, &mark, error)
        || (mark.isEmpty() && !run(db, RunningTotals::writerMarkCreateSql(), error)))
        return false;
    for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
        QString stored;
        if (!storedSql(db, QStringLiteral("table"), derived.table, &stored, error))
            return false;
        // Made here (and filled, with fill) or kept as stored, to be refilled when its rule moved.
        const bool remade = stored != derived.createSql;
        bool ruleChanged = false;
        if (remade) {
            for (const QString &trigger : derived.triggerSql)
                if (!run(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(trigger),
                         error))
                    return false;
            if ((!stored.isEmpty()
                 && !run(db, QStringLiteral("DROP TABLE ") + derived.table, error))
                || !run(db, derived.createSql, error) || (fill && !run(db, derived.fillSql, error)))
                return false;
        }
        for (const QString &index : derived.indexSql) {
            if (!storedSql(db, QStringLiteral("index"), triggerName(index), &stored, error))
                return false;
            if (stored == index)
                continue;
            if ((!stored.isEmpty()
                 && !run(db, QStringLiteral("DROP INDEX ") + triggerName(index), error))
                || !run(db, index, error))
                return false;
        }
        for (const QString &trigger : derived.triggerSql) {
            if (!storedSql(db, QStringLiteral("trigger"), triggerName(trigger), &stored, error))
                return false;
            if (stored == trigger)
                continue;
            ruleChanged = true;
            if ((!stored.isEmpty()
                 && !run(db, QStringLiteral("DROP TRIGGER ") + triggerName(trigger), error))
                || !run(db, trigger, error))
                return false;
        }
        if (fill && ruleChanged && !remade
            && (!run(db, QStringLiteral("DELETE FROM ") + derived.table, error)
                || !run(db, derived.fillSql, error)))
            return false;
    }
    return true;
}

// Gives the file its mark's row where it has none: a new id of 16 random bytes, no commit
// counted yet (the commit that writes it raises the count). A file that has it is not written.
bool addMarkRow(QSqlDatabase &db, QString *error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdentifier(markTable()))
        || !query.next()) {
        if (error)
            *error = engineFailure(query.lastError(), db.databaseName());
        return false;
    }
    if (query.value(0).toInt() > 0)
        return true;
    query.finish();
    QByteArray id(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(id.data()),
                                          id.size() / qsizetype(sizeof(quint32)));
    if (!query.prepare(QStringLiteral("INSERT INTO ") + quoteIdentifier(markTable())
                       + QStringLiteral(" (FileID, Commits) VALUES (?, 0)"))) {
        if (error)
            *error = engineFailure(query.lastError(), db.databaseName());
        return false;
    }
    query.addBindValue(id);
    if (!query.exec()) {
        if (error)
            *error = engineFailure(query.lastError(), db.databaseName());
        return false;
    }
    return true;
}

// A file made before waiting documents were remembered: what it told as waiting still waits,
// until a save finishes it. That was a conversion's target of the goods kinds (ConvertedDocuments)
// stored unposted and moving stock whose lines waited for their batches, by the rule of that
// version (read from the batches each item has had, BatchesHad, as filled now): taking goods out
// (a line takes goods out), a line named a batch its item had not had in the document's company,
// in its year or one that starts before it (none: no batch where the item had come in only in
// named ones); bringing goods in, a line brought in above 0 without a batch an item that had come
// in only in named batches. One stored cancelled is taken where its lines, as it was saved
// cancelled, waited so. A target un-posted by hand, or converted while posting was manual, with
// its batches named waits for nothing. The rule is that version's, kept as it was: what waits
// today is told by the documents' own core (AwaitingBatches).
QString waitingDocumentsFill()
{
    const auto had = [](const QString &batch) -> QString {
        return QStringLiteral("IFNULL((SELECT H.BatchNo = ") + batch
               + QStringLiteral(" FROM BatchesHad AS H WHERE H.CompanyID = T.CompanyID "
                                "AND H.ItemCode = S.ItemCode AND H.BatchNo >= ")
               + batch
               + QStringLiteral(" AND H.Lines > 0 AND (H.FYID = T.FYID OR H.FYID IN (SELECT "
                                "E.FYID FROM FinancialYear AS E INNER JOIN FinancialYear AS Y "
                                "ON E.FinancialYearStart < Y.FinancialYearStart "
                                "WHERE Y.FYID = T.FYID)) ORDER BY H.BatchNo LIMIT 1), ")
               + batch + QStringLiteral(" = '')");
    };
    const QString batch = QStringLiteral("IFNULL(S.BatchNo, '')");
    return QStringLiteral("INSERT INTO WaitingDocuments (TranNo) SELECT T.TranNo FROM "
                          "Transactions AS T WHERE T.Posted = 0 AND T.InvLedger = 0 "
                          "AND T.TranType IN (")
           + codeList(DocKind::SaleGoodsOut) + QStringLiteral(", ")
           + codeList(DocKind::PurchaseGoodsIn)
           + QStringLiteral(") AND EXISTS (SELECT 1 FROM ConvertedDocuments AS C "
                            "WHERE C.TargetTranNo = T.TranNo) "
                            "AND CASE WHEN EXISTS (SELECT 1 FROM StockFlow AS S "
                            "WHERE S.TranNo = T.TranNo AND S.StockOut > 0) "
                            "THEN EXISTS (SELECT 1 FROM StockFlow AS S WHERE S.TranNo = T.TranNo "
                            "AND S.ItemCode IS NOT NULL AND NOT ")
           + had(batch)
           + QStringLiteral(") ELSE EXISTS (SELECT 1 FROM StockFlow AS S WHERE S.TranNo = T.TranNo "
                            "AND S.ItemCode IS NOT NULL AND ")
           + batch
           + QStringLiteral(" = '' AND ROUND(IFNULL(S.Packs, 0) + IFNULL(S.PackPcs, 0), 4) > 0 "
                            "AND NOT ")
           + had(QStringLiteral("''")) + QStringLiteral(") END");
}

// A file made before the conversions' origins were kept: a conversion's row of ConvertedDocuments
// is as the conversion made it, unless a document converted from its source was deleted since
// (deleteDocument passes a deleted document's conversions to its source, and the deleted one's own
// row stays there, naming a document no longer on file; a row naming no source was passed from a
// document made from none). Those rows are taken; the others stay unknown.
QString conversionOriginsFill()
{
    return QStringLiteral(
        "INSERT INTO ConversionOrigins (TargetTranNo, TargetType, SourceTranNo, SourceType) "
        "SELECT C.TargetTranNo, T.TranType, C.SourceTranNo, S.TranType "
        "FROM ConvertedDocuments AS C JOIN Transactions AS T ON T.TranNo = C.TargetTranNo "
        "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo "
        "WHERE NOT EXISTS (SELECT 1 FROM ConvertedDocuments AS D "
        "WHERE D.SourceTranNo = C.SourceTranNo "
        "AND NOT EXISTS (SELECT 1 FROM Transactions AS G WHERE G.TranNo = D.TargetTranNo))");
}

// A file whose conversions were kept by no version, or only by versions that read nothing of its
// older documents (ConvertedDocuments without FromBackReference): the conversions its documents'
// back-references tell are kept as the conversions would have kept them, in the words any version
// wrote (BackReferences), each with its origin. A back-reference tells a conversion for certain
// where it holds the words and a number in plain digits (no leading zero), a document of the kind
// the words name holds that number in the source's company and year, is of the source's party and
// was saved after the source, no other back-reference names it, no conversion is known to have
// made it (a row or an origin of its own), and no conversion of the source kept since made a
// document deleted before it (a later document may have taken the deleted one's number). Anything
// else is left unknown: the refusals read such a back-reference as it stands
// (DocumentConversion::convertedRefusal). Read once, as the table or its column comes to the file.
bool backReferencesFill(QSqlDatabase &db, QString *error)
{
    QStringList words, columns;
    QVariantList values;
    QList<int> sources;
    for (const BackReferences::Written &written : BackReferences::All) {
        for (const char *spelling : {written.words, written.earlier}) {
            if (!spelling)
                continue;
            words << QStringLiteral("(?, ?, ?, ?, ?)");
            values << written.source << written.target
                   << (DocKind::isOneOf(written.source, DocKind::Deliveries) ? 1 : 0)
                   << QString::fromLatin1(written.column) << QString::fromLatin1(spelling);
        }
        if (!columns.contains(QString::fromLatin1(written.column)))
            columns << QString::fromLatin1(written.column);
        if (!sources.contains(written.source))
            sources << written.source;
    }
    QStringList held, kinds;
    for (const QString &column : std::as_const(columns)) {
        held << QStringLiteral("WHEN ? THEN S.") + quoteIdentifier(column);
        values << column;
    }
    for (const int kind : std::as_const(sources)) {
        kinds << QStringLiteral("?");
        values << kind;
    }
    const QString number = QStringLiteral("substr(V.Reference, length(V.Words) + 1)");
    // The documents are read once in the table's order (NOT INDEXED): seeking each source
    // through the kinds' index reads the table at random, several times slower on a big file.
    const QString named =
        QStringLiteral("Held AS (SELECT S.TranNo, S.CompanyID, S.FYID, S.PartyCode2, W.Target, "
                       "W.Once, W.Words, CASE W.Col ")
        + held.join(u' ')
        + QStringLiteral(
            " END AS Reference FROM Transactions AS S NOT INDEXED CROSS JOIN Words AS W "
            "WHERE S.TranType IN (")
        + kinds.join(QStringLiteral(", "))
        + QStringLiteral(") AND W.Source = S.TranType), "
                         "Named AS (SELECT V.TranNo AS SourceTranNo, T.TranNo AS TargetTranNo, "
                         "V.Once AS Once FROM Held AS V JOIN Transactions AS T "
                         "ON T.CompanyID = V.CompanyID AND T.FYID = V.FYID "
                         "AND T.TranType = V.Target AND T.DocNo = CAST(")
        + number
        + QStringLiteral(
            " AS INTEGER) AND T.PartyCode2 = V.PartyCode2 AND T.TranNo > V.TranNo "
            "WHERE substr(V.Reference, 1, length(V.Words)) = V.Words COLLATE BINARY AND ")
        + number + QStringLiteral(" GLOB '[1-9]*' AND ") + number
        + QStringLiteral(" NOT GLOB '*[^0-9]*')");
    QSqlQuery fill(db);
    if (!fill.prepare(
            QStringLiteral("WITH Words (Source, Target, Once, Col, Words) AS (VALUES ")
            + words.join(QStringLiteral(", ")) + QStringLiteral("), ") + named
            + QStringLiteral(
                " INSERT INTO ConvertedDocuments (TargetTranNo, SourceTranNo, Once, "
                "FromBackReference) SELECT N.TargetTranNo, N.SourceTranNo, N.Once, 1 "
                "FROM (SELECT TargetTranNo, MAX(SourceTranNo) AS SourceTranNo, MAX(Once) AS Once "
                "FROM Named GROUP BY TargetTranNo HAVING COUNT(*) = 1) AS N "
                "WHERE NOT EXISTS (SELECT 1 FROM ConvertedDocuments AS C "
                "WHERE C.TargetTranNo = N.TargetTranNo) "
                "AND NOT EXISTS (SELECT 1 FROM ConversionOrigins AS O "
                "WHERE O.TargetTranNo = N.TargetTranNo) "
                "AND NOT EXISTS (SELECT 1 FROM ConvertedDocuments AS C "
                "WHERE C.SourceTranNo = N.SourceTranNo AND C.TargetTranNo < N.TargetTranNo "
                "AND NOT EXISTS (SELECT 1 FROM Transactions AS G WHERE G.TranNo = "
                "C.TargetTranNo))"))) {
        if (error)
            *error = engineFailure(fill.lastError(), db.databaseName());
        return false;
    }
    for (const QVariant &value : std::as_const(values))
        fill.addBindValue(value);
    if (!fill.exec()) {
        if (error)
            *error = engineFailure(fill.lastError(), db.databaseName());
        return false;
    }
    return run(
        db,
        QStringLiteral(
            "INSERT INTO ConversionOrigins (TargetTranNo, TargetType, SourceTranNo, "
            "SourceType) SELECT C.TargetTranNo, T.TranType, C.SourceTranNo, S.TranType "
            "FROM ConvertedDocuments AS C JOIN Transactions AS T ON T.TranNo = C.TargetTranNo "
            "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo "
            "WHERE C.FromBackReference = 1 AND NOT EXISTS (SELECT 1 FROM ConversionOrigins "
            "AS O WHERE O.TargetTranNo = C.TargetTranNo)"),
        error);
}

} // namespace

QString markTable()
{
    return QStringLiteral("DataFileMark");
}

QString agingPartyIndex(const QString &table, bool withVendorInvoice)
{
    return indexName(table, agingPartyColumns(withVendorInvoice));
}

QString indexName(const QString &table, const QStringList &columns)
{
    return QStringLiteral("IX_") + table + u'_' + columns.join(u'_');
}

const QList<Table> &tables()
{
    static const QList<Table> all = buildTables();
    return all;
}

const Table *findTable(const QString &name)
{
    for (const Table &table : tables())
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

const QStringList &documentHeaderColumns()
{
    static const QStringList columns = [] {
        QStringList names;
        for (const Column &column : transactions().columns)
            if (column.name != u"TranNo")
                names.append(column.name);
        return names;
    }();
    return columns;
}

QString currencySymbolColumn()
{
    return QStringLiteral("CCode\u00A0\u00A0");
}

QString currencyNameColumn()
{
    return QStringLiteral("Curency\u00A0\u00A0");
}

bool create(QSqlDatabase db, QString *error)
{
    for (const Table &table : tables()) {
        if (!run(db, createTableStatement(table), error))
            return false;
        for (const QStringList &index : table.indexes)
            if (!run(db, createIndexStatement(table, index), error))
                return false;
    }
    return createRunningTotals(db, false, error) && addMarkRow(db, error)
           && run(db, QStringLiteral("PRAGMA user_version = %1").arg(Version), error)
           && run(db, QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId), error);
}

bool upgrade(QSqlDatabase db, QString *error)
{
    // Filled once the running totals are as the present rules keep them.
    bool fillWaiting = false;
    bool fillOrigins = false;
    bool readBackReferences = false;
    for (const Table &table : tables()) {
        QString stored;
        if (!storedSql(db, QStringLiteral("table"), table.name, &stored, error))
            return false;
        if (stored.isEmpty() && !run(db, createTableStatement(table), error))
            return false;
        bool added = false;
        if (!stored.isEmpty() && !addLaterColumns(db, table, &added, error))
            return false;
        fillWaiting = fillWaiting || (stored.isEmpty() && table.name == u"WaitingDocuments");
        fillOrigins = fillOrigins || (stored.isEmpty() && table.name == u"ConversionOrigins");
        readBackReferences =
            readBackReferences
            || ((stored.isEmpty() || added) && table.name == u"ConvertedDocuments");
    }
    if (!addMarkRow(db, error))
        return false;
    QStringList described;
    for (const Table &table : tables()) {
        for (const QStringList &index : table.indexes) {
            described << indexName(table.name, index).toLower();
            if (!run(db, createIndexStatement(table, index), error))
                return false;
        }
    }
    QStringList stale;
    {
        QSqlQuery own(db);
        if (!own.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                     "AND name LIKE 'IX\\_%' ESCAPE '\\'"))) {
            if (error)
                *error = engineFailure(own.lastError(), db.databaseName());
            return false;
        }
        while (own.next())
            if (!described.contains(own.value(0).toString().toLower()))
                stale << own.value(0).toString();
    }
    for (const QString &name : std::as_const(stale))
        if (!run(db, QStringLiteral("DROP INDEX ") + quoteIdentifier(name), error))
            return false;
    QSqlQuery mark(db);
    if (!mark.exec(QStringLiteral("PRAGMA application_id")) || !mark.next()) {
        if (error)
            *error = engineFailure(mark.lastError(), db.databaseName());
        return false;
    }
    const bool marked = mark.value(0).toInt() == ApplicationId;
    mark.finish();
    // Written only when missing: the mark unchanged leaves the file's first page alone.
    return (marked
            || run(db, QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId), error))
           && createRunningTotals(db, true, error)
           && (!fillWaiting || run(db, waitingDocumentsFill(), error))
           && (!fillOrigins || run(db, conversionOriginsFill(), error))
           // After the fills that read the conversions a version kept itself.
           && (!readBackReferences || backReferencesFill(db, error));
}

} // namespace meridex::Schema
