// The document windows and their pick lists: opening new and with a stored 500-line document,
// loading, saving through the window and through the core.

#include "benchcontext.h"
#include "runner.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/itemqueries.h"
#include "documents/common/lineamounts.h"
#include "documents/common/returnnote.h"
#include "documents/common/tradingchecks.h"
#include "documents/journal/generaljournal.h"
#include "documents/journal/journalvoucher.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebills.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchasereturns.h"
#include "documents/sales/quotation.h"
#include "documents/sales/saleconversion.h"
#include "documents/sales/quotations.h"
#include "documents/sales/saleorder.h"
#include "documents/sales/saleorders.h"
#include "documents/purchases/purchaseorder.h"
#include "documents/purchases/purchaseorders.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoices.h"
#include "documents/sales/saleinvoiceentry.h"
#include "documents/sales/salereturns.h"
#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"
#include "domain/documentwriter.h"
#include "platform/db/backupcopy.h"
#include "platform/db/connection.h"
#include "platform/db/runningtotals.h"
#include "platform/db/walcheckpointer.h"
#include "base/sqltext.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace meridex::Bench {

namespace {

CountingRules::Scope scopeOf(const Context &c)
{
    return {c.parent->session().FYID, c.parent->session().CompanyID};
}

// Lets the welcome window's refresh wait: it is timed as a case of its own.
template<typename Window>
Window *openWindow(const Context &c, const QString &name)
{
    auto *window = qobject_cast<Window *>(c.parent->openWindow(name));
    if (!window)
        fail(QStringLiteral("%1 did not open.").arg(name));
    window->PrintTimer->setInterval(0);
    return window;
}

template<typename Window>
Window *openWindowOn(const Context &c, const QString &name, qint64 tranNo)
{
    Window *window = openWindow<Window>(c, name);
    c.parent->LedgerRef = tranNo;
    c.parent->LOpen = true;
    if (!window->EditingRecord() || window->TranNo->text().toLongLong() != tranNo)
        fail(QStringLiteral("%1 did not load document %2.").arg(name).arg(tranNo));
    return window;
}

template<typename Window>
void saveThroughWindow(const Context &c, const QString &name, qint64 tranNo)
{
    Window *window = qobject_cast<Window *>(c.parent->childWindow(name));
    if (!window)
        fail(name + QStringLiteral(" is not open."));
    c.responder.clear();
    window->SaveBttn->click();
    if (window->SavedTranNo != tranNo)
        fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
}

// The raw reads of opening a stored document: its header and its lines.
QString rawLoad(const Context &c, qint64 tranNo)
{
    rawRows(c.raw, QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {tranNo});
    rawRows(c.raw, QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
            {tranNo});
    rawRows(c.raw, QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
            {tranNo});
    return {};
}

// The raw writes of saving a stored trading document again: the header, its lines in place
// (one prepared statement), its voucher and open item rewritten, in one transaction.
QString rawSave(const Context &c, qint64 tranNo, const QString &agingTable)
{
    QSqlDatabase db = c.raw.database();
    Transaction transaction(c.raw);
    QSqlQuery header(db);
    header.prepare(
        QStringLiteral("UPDATE Transactions SET TimeEdited = ?, UserEdited = 1 WHERE TranNo = ?"));
    header.addBindValue(Clock::now().toString(Qt::ISODate));
    header.addBindValue(tranNo);
    header.exec();
    QList<QVariantList> lines;
    {
        QSqlQuery read =
            c.raw.query(QStringLiteral("SELECT FlowId, Packs, Rate, GrossAmt FROM StockFlow "
                                       "WHERE TranNo = ?"),
                        {tranNo});
        while (read.next())
            lines.append({read.value(1), read.value(2), read.value(3), read.value(0)});
    }
    QSqlQuery update(db);
    update.prepare(
        QStringLiteral("UPDATE StockFlow SET Packs = ?, Rate = ?, GrossAmt = ? WHERE FlowId = ?"));
    for (const QVariantList &line : std::as_const(lines)) {
        for (int i = 0; i < line.size(); ++i)
            update.bindValue(i, line[i]);
        update.exec();
    }
    for (const QString &table : {QStringLiteral("SubTransactions"), agingTable}) {
        QList<QVariantList> rowsOf;
        QSqlQuery read = c.raw.query(QStringLiteral("SELECT * FROM ") + table
                                         + QStringLiteral(" WHERE TranNo = ?"),
                                     {tranNo});
        const int columns = read.record().count();
        while (read.next()) {
            QVariantList row;
            for (int i = 1; i < columns; ++i) // the key is given anew
                row << read.value(i);
            rowsOf << row;
        }
        read.finish();
        c.raw.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE TranNo = ?"),
                   {tranNo});
        if (rowsOf.isEmpty())
            continue;
        QStringList marks;
        for (int i = 0; i < rowsOf.first().size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (NULL, ")
                       + marks.join(u',') + u')');
        for (const QVariantList &row : std::as_const(rowsOf)) {
            for (int i = 0; i < row.size(); ++i)
                insert.bindValue(i, row[i]);
            insert.exec();
        }
    }
    transaction.commit();
    return {};
}

// Opening a trading window on a new document.
template<typename Window>
void addOpenNew(Cases &cases, const Context &c, const QString &name, int kind)
{
    cases << Case{QStringLiteral("open %1, new").arg(name),
                  QStringLiteral("blank lines"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, name] {
                      c.parent->LOpen = false;
                      return openWindow<Window>(c, name)->DocNo->text();
                  },
                  [c, kind] { return QString::number(rawNextDocNo(c.raw, kind)); }};
}

// The cases of a trading window: opening it new and on its stored 500-line document, loading
// that document, saving it through the window and through the kind's core entry (coreSave
// takes the values the window holds).
template<typename Window, typename CoreSave>
void addTradingWindow(Cases &cases, const Context &c, const QString &name, int kind, qint64 big,
                      const QString &agingTable, CoreSave coreSave)
{
    addOpenNew<Window>(cases, c, name, kind);
    cases << Case{QStringLiteral("open %1 on a stored document").arg(name),
                  QStringLiteral("500 lines"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, name, big] {
                      c.parent->LedgerRef = big;
                      c.parent->LOpen = true;
                      openWindow<Window>(c, name);
                      return QString();
                  },
                  [c, big] { return rawLoad(c, big); }};
    cases << Case{QStringLiteral("load a stored document into %1").arg(name),
                  QStringLiteral("500 lines"),
                  Goal::Interactive,
                  {},
                  [c, name] { openWindow<Window>(c, name)->AddBttn->click(); },
                  [c, name, big] {
                      openWindowOn<Window>(c, name, big);
                      return QString();
                  },
                  [c, big] { return rawLoad(c, big); }};
    cases << Case{QStringLiteral("save a stored document through %1").arg(name),
                  QStringLiteral("500 lines"),
                  Goal::Interactive,
                  {},
                  [c, name, big] { openWindowOn<Window>(c, name, big); },
                  [c, name, big] {
                      saveThroughWindow<Window>(c, name, big);
                      return QString();
                  },
                  [c, big, agingTable] { return rawSave(c, big, agingTable); }};

    // The core save of the values the window holds, without the window.
    using Values = decltype(std::declval<Window &>().values());
    auto values = std::make_shared<Values>();
    cases << Case{
        QStringLiteral("save a stored document through the %1 core").arg(name),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        [c, name, big, values] { *values = openWindowOn<Window>(c, name, big)->values(); },
        [c, values, coreSave] {
            const SaveContext context{c.parent->session().FYID, c.parent->session().CompanyID, 1,
                                      Clock::now(), false};
            QString error;
            if (!coreSave(c.raw, *values, context, &error))
                fail(error);
            return QString();
        },
        [c, big, agingTable] { return rawSave(c, big, agingTable); }};
}

// A stored document without sales tax of 500 lines of the busiest item (a sale invoice of
// kind 32 to the busiest customer, or a purchase bill of kind 22 from the first supplier),
// written through the kind's core entry on the benchmark's working copy: the generated file
// holds documents of those kinds, but none of that size. 0 when it could not be written.
template<typename Values>
void fillNonTaxDocument(const Context &c, Values &v, int kind)
{
    v.kind = kind;
    v.docNo = rawNextDocNo(c.raw, kind);
    v.date = c.data.yearStart.addDays(180);
    v.locationId = 1;
    v.posted = true;
    // The lines are of a batch of the item in stock, as a sale's lines must be of one it has had.
    const QList<BatchBalance> batches =
        batchList(c.raw, {1, 1}, c.data.busyItem).value_or(QList<BatchBalance>());
    for (int i = 0; i < 500; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        if (!batches.isEmpty()) {
            line.batchNo = batches.first().batchNo;
            line.expiry = batches.first().expiry;
        }
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        LineAmounts(line.amounts);
        v.lines << line;
    }
}

qint64 bigNonTaxInvoice(const Context &c)
{
    SaleInvoice::Values v;
    fillNonTaxDocument(c, v, SaleInvoice::NonTaxKind);
    v.incomeName = QStringLiteral("Sales");
    v.customerCode = c.data.busyCustomer;
    v.customerName = QStringLiteral("Customer 1 Traders");
    const SaveContext context{1, 1, 1, Clock::now(), false};
    const auto saved = SaleInvoice::save(c.raw, v, context, std::nullopt, nullptr);
    return saved ? saved->tranNo : 0;
}

qint64 bigNonTaxBill(const Context &c)
{
    PurchaseBill::Values v;
    fillNonTaxDocument(c, v, PurchaseBill::NonTaxKind);
    v.vendorInvoiceNo = QStringLiteral("BENCH-22");
    v.purchaseName = QStringLiteral("Purchases");
    v.vendorCode = 21001002;
    v.vendorName = QStringLiteral("Supplier 1 Industries");
    const SaveContext context{1, 1, 1, Clock::now(), false};
    const auto saved = PurchaseBill::save(c.raw, v, context, nullptr);
    return saved ? saved->tranNo : 0;
}

// A stored quotation of 500 lines of the busiest item to the busiest customer, written through
// its core entry (the generated file holds no quotations). 0 when it could not be written.
// The 500 lines of a customer document that never posts (a quotation or a sale order) of the
// busiest customer, numbered on after the kind's highest.
void fillBigOffer(const Context &c, CustomerDocument::Values &v, int kind)
{
    v.docNo = rawNextDocNo(c.raw, kind);
    v.date = c.data.yearStart.addDays(180);
    v.customerCode = QString::number(c.data.busyCustomer);
    v.customerName = QStringLiteral("Customer 1 Traders");
    v.locationId = 1;
    for (int i = 0; i < 500; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 17;
        LineAmounts(line.amounts);
        v.lines << line;
    }
}

qint64 bigQuotation(const Context &c)
{
    Quotation::Values v;
    fillBigOffer(c, v, Quotation::Kind);
    v.subject = QStringLiteral("QUOTATION");
    const SaveContext context{1, 1, 1, Clock::now(), false};
    const auto saved = Quotation::save(c.raw, v, context, std::nullopt, nullptr);
    return saved ? saved->tranNo : 0;
}

qint64 bigSaleOrder(const Context &c)
{
    SaleOrder::Values v;
    fillBigOffer(c, v, SaleOrder::Kind);
    v.orderRef = QStringLiteral("PO-BENCH");
    const SaveContext context{1, 1, 1, Clock::now(), false};
    const auto saved = SaleOrder::save(c.raw, v, context, std::nullopt, nullptr);
    return saved ? saved->tranNo : 0;
}

// The window's cases on a stored document written for them, or a case that says it could not
// be written.
template<typename Window, typename CoreSave>
void addTradingWindowOn(Cases &cases, const Context &c, const QString &name, int kind,
                        qint64 stored, const QString &agingTable, CoreSave coreSave)
{
    if (stored)
        return addTradingWindow<Window>(cases, c, name, kind, stored, agingTable, coreSave);
    cases << Case{
        QStringLiteral("stored document of %1").arg(name),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        {},
        [name]() -> QString {
            fail(QStringLiteral("The stored document of %1 could not be written.").arg(name));
        },
        {}};
}

// The rows of a stored document, read once, that the raw side of a new document's save inserts
// again under a new header: each table's columns but its key, and their values.
struct StoredRows
{
    QStringList columns;
    QList<QVariantList> rows;
};

StoredRows storedRows(Connection &raw, const QString &table, const QString &key, qint64 tranNo)
{
    StoredRows stored;
    QSqlQuery read = raw.query(QStringLiteral("SELECT * FROM ") + table
                                   + QStringLiteral(" WHERE TranNo = ? ORDER BY ") + key,
                               {tranNo});
    const QSqlRecord record = read.record();
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i) != key)
            stored.columns << record.fieldName(i);
    }
    while (read.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i) {
            if (record.fieldName(i) != key)
                row << read.value(i);
        }
        stored.rows << row;
    }
    return stored;
}

// Deletes a document the raw side inserted without its running totals, under the writers' mark
// so that the triggers take nothing away for it either.
void rawRemove(Connection &raw, qint64 tranNo)
{
    QSqlDatabase db = raw.database();
    Transaction transaction(raw);
    raw.exec(QStringLiteral("INSERT INTO ") + RunningTotals::WriterMark
                 + QStringLiteral(" (TranNo) VALUES (?)"),
             {tranNo});
    raw.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {tranNo});
    raw.exec(QStringLiteral("DELETE FROM ") + RunningTotals::WriterMark
                 + QStringLiteral(" WHERE TranNo = ?"),
             {tranNo});
    transaction.commit();
}

// The answer of a new document's save: its stock lines.
QString savedLines(const Context &c, qint64 tranNo)
{
    return rawValue(c.raw, QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"),
                    {tranNo});
}

// Ends the timing of a new document's save and deletes the document (through its delete
// cascade and the triggers) on the connection that saved it, so that every run saves into the
// same file: a write through another connection would drop the saving one's cache of pages,
// which the program, on one connection, never meets.
QString savedAndRemoved(const Context &c, qint64 tranNo, Connection &db)
{
    markStepDone();
    const QString answer = savedLines(c, tranNo);
    deleteDocument(db, tranNo);
    return answer;
}

// The new invoice's save writes some 3,000 pages (12 MB) into the log and waits for the disk to
// take them, which varies from one save to the next more than a step that only reads: its row is
// the median of five runs, whatever number of runs the other rows have.
constexpr int NewInvoiceRuns = 5;

// Saving a new 500-line sale invoice, through the window and through the core: the stored 500-line
// invoice's values as a new invoice. Each run's invoice is deleted once it is timed. The raw side
// inserts the same header, stock lines, account lines and open item with prepared statements in one
// transaction, under the writers' mark, so that it keeps no running totals: the insert alone.
void addNewInvoiceCases(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("SaleInvoices");
    const qint64 big = c.data.bigInvoice;
    const QString size = QStringLiteral("500 lines; raw: the rows inserted alone");
    auto header = std::make_shared<StoredRows>();
    auto lines = std::make_shared<QList<std::pair<QString, StoredRows>>>();
    const auto readStored = [c, big, header, lines] {
        if (!header->rows.isEmpty())
            return;
        *header = storedRows(c.raw, QStringLiteral("Transactions"), QStringLiteral("TranNo"), big);
        for (const auto &[table, key] :
             {std::pair{QStringLiteral("StockFlow"), QStringLiteral("FlowId")},
              std::pair{QStringLiteral("SubTransactions"), QStringLiteral("Serial")},
              std::pair{QStringLiteral("AgingDr"), QStringLiteral("Serial")}})
            lines->append({table, storedRows(c.raw, table, key, big)});
    };
    const auto rawInsert = [c, header, lines]() -> QString {
        QSqlDatabase db = c.raw.database();
        Transaction transaction(c.raw);
        QVariantList values = header->rows.first();
        values[header->columns.indexOf(QStringLiteral("DocNo"))] =
            rawNextDocNo(c.raw, DocKind::SalesTaxInvoice);
        QString error;
        QSqlQuery inserted = c.raw.query(
            insertStatement(QStringLiteral("Transactions"), header->columns), values, &error);
        const qint64 tranNo = inserted.lastInsertId().toLongLong();
        c.raw.exec(QStringLiteral("INSERT INTO ") + RunningTotals::WriterMark
                       + QStringLiteral(" (TranNo) VALUES (?)"),
                   {tranNo});
        for (const auto &[table, stored] : std::as_const(*lines)) {
            QSqlQuery insert(db);
            insert.prepare(insertStatement(table, stored.columns));
            const int at = int(stored.columns.indexOf(QStringLiteral("TranNo")));
            for (const QVariantList &row : stored.rows) {
                for (int i = 0; i < row.size(); ++i)
                    insert.bindValue(i, i == at ? QVariant(tranNo) : row[i]);
                insert.exec();
            }
        }
        c.raw.exec(QStringLiteral("DELETE FROM ") + RunningTotals::WriterMark
                       + QStringLiteral(" WHERE TranNo = ?"),
                   {tranNo});
        transaction.commit();
        markStepDone();
        const QString answer = savedLines(c, tranNo);
        rawRemove(c.raw, tranNo);
        return answer;
    };
    cases << Case{
        QStringLiteral("save a new 500-line document through %1").arg(name),
        size,
        Goal::Interactive,
        {},
        [c, name, big, readStored] {
            readStored();
            SaleInvoices *window = openWindowOn<SaleInvoices>(c, name, big);
            QList<QVariantList> rows = window->SubTran->rows();
            const qsizetype key = window->SubTran->fields().indexOf(u"FlowId");
            for (QVariantList &row : rows)
                row[key] = QVariant();
            const QString party = window->PartyCodeTxt->text();
            const QDate date = window->TrDate->date();
            const int location = window->LocationList->currentIndex();
            window->AddBttn->click();
            window->TrDate->setDate(date);
            window->LocationList->setCurrentIndex(location);
            window->SubTran->replaceRows(rows);
            window->PartyCodeTxt->setText(party);
        },
        [c, name] {
            auto *window = qobject_cast<SaleInvoices *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            c.responder.clear();
            window->SavedTranNo = 0;
            window->SaveBttn->click();
            if (!window->SavedTranNo)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return savedAndRemoved(c, window->SavedTranNo, c.parent->MDXconn);
        },
        rawInsert};
    cases.last().runs = NewInvoiceRuns;
    auto values = std::make_shared<SaleInvoice::Values>();
    cases << Case{
        QStringLiteral("save a new 500-line document through the %1 core").arg(name),
        size,
        Goal::Interactive,
        {},
        [c, name, big, values, readStored] {
            readStored();
            *values = openWindowOn<SaleInvoices>(c, name, big)->values();
            values->tranNo.reset();
            values->docNo = rawNextDocNo(c.raw, values->kind);
            for (TradingLine &line : values->lines)
                line.flowId = QVariant();
        },
        [c, values] {
            const SaveContext context{c.parent->session().FYID, c.parent->session().CompanyID, 1,
                                      Clock::now(), false};
            QString error;
            SaleInvoice::Values v = *values;
            const auto result = SaleInvoice::save(c.raw, v, context, std::nullopt, &error);
            if (!result)
                fail(error);
            return savedAndRemoved(c, result->tranNo, c.raw);
        },
        rawInsert};
    cases.last().runs = NewInvoiceRuns;

    // The start after a crash, beside a clean start of the same rows. A session of the program
    // on a copy of a data file saves while a report holds the log's copier back, and a crash
    // leaves the file, its log and the log's index ("crashed"); the program opens them, weighing
    // the log by the data file's mark before it writes (probeDataFile). Raw: the program opens
    // the same rows closed whole, without a log ("clean"). The copies are made before each run.
    auto newInvoice = std::make_shared<SaleInvoice::Values>();
    auto crash = std::make_shared<QTemporaryDir>();
    auto opened = std::make_shared<Connection>();
    const QString crashed = crash->filePath(QStringLiteral("crashed/Uninstall.MDB"));
    const QString clean = crash->filePath(QStringLiteral("clean/Uninstall.MDB"));
    const QString work = crash->filePath(QStringLiteral("work/Uninstall.MDB"));
    const QString compacted = crash->filePath(QStringLiteral("compacted.MDB"));
    for (const char *folder : {"crashed", "clean", "work"})
        QDir(crash->path()).mkpath(QString::fromLatin1(folder));
    // The stored 500-line invoice's values as a new document, read once.
    const auto invoice = [c, name, big, newInvoice, readStored] {
        if (!newInvoice->lines.isEmpty())
            return;
        readStored();
        *newInvoice = openWindowOn<SaleInvoices>(c, name, big)->values();
        newInvoice->tranNo.reset();
        for (TradingLine &line : newInvoice->lines)
            line.flowId = QVariant();
    };
    // A crash of a session on a copy of `base` (a data file closed whole or whose log is copied)
    // right after `saves`, made while a report holds the copier back; and the same rows closed
    // whole. The folder lives as long as the cases.
    const auto leaveACrash = [c, crash, opened, crashed, clean,
                              work](const std::function<QString()> &base,
                                    const std::function<void(Connection &)> &saves) {
        opened->close();
        const QString from = base();
        const auto replace = [](const QString &source, const QString &target) {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(target + QLatin1String(suffix));
            if (!QFile::copy(source, target))
                fail(QStringLiteral("%1 cannot be copied.").arg(source));
        };
        replace(from, work);
        const QString readerName = QStringLiteral("bench: holds the copier back");
        {
            Connection session;
            QString error;
            if (!session.open(work, &error))
                fail(error);
            session.checkpointer()->waitUntilIdle();
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), readerName);
            reader.setDatabaseName(work);
            QSqlQuery reading(reader);
            if (!reader.open() || !reading.exec(QStringLiteral("BEGIN"))
                || !reading.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
                fail(QStringLiteral("No reader holds the log's copier back."));
            saves(session);
            // As a process killed now leaves them: the copier has done what it may.
            session.checkpointer()->waitUntilIdle();
            for (const char *suffix : {"", "-wal", "-shm"}) {
                QFile::remove(crashed + QLatin1String(suffix));
                if (!QFile::copy(work + QLatin1String(suffix), crashed + QLatin1String(suffix)))
                    fail(QStringLiteral("The crash's files cannot be copied."));
            }
            reading.finish();
            reading.exec(QStringLiteral("ROLLBACK"));
            reader.close();
        }
        QSqlDatabase::removeDatabase(readerName);
        // The same rows closed whole: the crash's files opened, their log read, and closed.
        for (const char *suffix : {"", "-wal", "-shm"}) {
            QFile::remove(clean + QLatin1String(suffix));
            QFile::copy(crashed + QLatin1String(suffix), clean + QLatin1String(suffix));
        }
        Connection closing;
        QString error;
        if (!closing.open(clean, &error))
            fail(error);
    };
    const auto saveInvoice = [c, newInvoice](Connection &session) {
        SaleInvoice::Values v = *newInvoice;
        v.docNo = rawNextDocNo(session, v.kind);
        const SaveContext context{c.parent->session().FYID, c.parent->session().CompanyID, 1,
                                  Clock::now(), false};
        QString error;
        if (!SaleInvoice::save(session, v, context, std::nullopt, &error))
            fail(error);
    };
    // The benchmark's file as it lies, its copiers idle.
    const auto benchFile = [c] {
        for (const Connection *connection : {&c.raw, &c.parent->MDXconn})
            if (WalCheckpointer *copier = connection->checkpointer())
                copier->waitUntilIdle();
        return c.raw.filePath();
    };
    // The timed start: the program opens the file at path.
    const auto startOn = [opened](const QString &path) -> Step {
        return [opened, path] {
            QString error;
            if (!opened->open(path, &error))
                fail(error);
            return QStringLiteral("opened");
        };
    };
    const Step start = startOn(crashed);
    const Step cleanStart = startOn(clean);
    cases << Case{QStringLiteral("start after a crash right after a save"),
                  QStringLiteral("a new 500-line sale invoice in the log alone"),
                  Goal::Measured,
                  {},
                  [invoice, leaveACrash, saveInvoice, benchFile] {
                      invoice();
                      leaveACrash(benchFile, [&](Connection &session) { saveInvoice(session); });
                  },
                  start,
                  cleanStart};
    cases.last().runs = 5;
    // A back-up of the Back-Up Utility is compacted: its index pages are full, and the first save
    // splits them.
    cases << Case{QStringLiteral("start after a crash right after a save on a compacted file"),
                  QStringLiteral("a new 500-line sale invoice in the log alone, the first save on "
                                 "a file the Back-Up Utility wrote"),
                  Goal::Measured,
                  {},
                  [invoice, leaveACrash, saveInvoice, benchFile, compacted] {
                      invoice();
                      leaveACrash(
                          [&] {
                              QString error;
                              if (!QFile::exists(compacted)
                                  && !copyDataFile(benchFile(), compacted, &error))
                                  fail(error);
                              return compacted;
                          },
                          [&](Connection &session) { saveInvoice(session); });
                  },
                  start,
                  cleanStart};
    cases.last().runs = 5;
    // Each save changes one line of the stored 500-line invoice (its kept totals follow), in a
    // transaction of its own.
    cases << Case{
        QStringLiteral("start after a crash after many saves behind a report"),
        QStringLiteral("500 saves of a line of the stored 500-line invoice in the log "
                       "alone"),
        Goal::Measured,
        {},
        [leaveACrash, benchFile, big] {
            leaveACrash(benchFile, [&](Connection &session) {
                QList<qint64> lines;
                QSqlQuery flows = session.query(
                    QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ?"), {big});
                while (flows.next())
                    lines << flows.value(0).toLongLong();
                flows.finish();
                if (lines.isEmpty())
                    fail(QStringLiteral("The stored invoice has no lines."));
                for (int i = 0; i < 500; ++i) {
                    Transaction saving(session);
                    QString error;
                    if (!session.exec(QStringLiteral("UPDATE StockFlow SET StockOut = "
                                                     "StockOut + ? WHERE FlowId = ?"),
                                      {i % 2 == 0 ? 1 : -1, lines.at(i % lines.size())}, &error)
                        || !saving.commit(&error))
                        fail(error);
                }
            });
        },
        start,
        cleanStart};
    cases.last().runs = 5;
}

// The session's save context, as a window hands it to a core entry.
SaveContext saveContextOf(const Context &c)
{
    return {c.parent->session().FYID, c.parent->session().CompanyID, 1, Clock::now(), false};
}

// The stored 500-line sale invoice's lines as its window holds them, blank rows dropped: goods
// of some 400 items, each line in a batch the item has had (a service without one).
QList<TradingLine> storedInvoiceLines(const Context &c)
{
    QList<TradingLine> lines;
    const SaleInvoice::Values invoice =
        openWindowOn<SaleInvoices>(c, QStringLiteral("SaleInvoices"), c.data.bigInvoice)->values();
    for (const TradingLine &line : invoice.lines) {
        if (!line.isBlank())
            lines << line;
    }
    return lines;
}

// A stored quotation of the stored 500-line invoice's goods (a quotation names no batch),
// written through its core entry the first time a case asks, and the batches the invoice's lines
// went out of, which the invoice the quotation converts into is given as its batches chosen.
struct BatchlessQuotation
{
    qint64 tranNo = 0;
    QList<TradingLine> invoiceLines;
};

void writeBatchlessQuotation(const Context &c, BatchlessQuotation &quotation)
{
    if (quotation.tranNo)
        return;
    quotation.invoiceLines = storedInvoiceLines(c);
    Quotation::Values v;
    fillBigOffer(c, v, Quotation::Kind); // the header; its lines are the invoice's
    v.subject = QStringLiteral("QUOTATION");
    v.lines.clear();
    for (TradingLine line : std::as_const(quotation.invoiceLines)) {
        line.flowId = QVariant();
        line.batchNo = QVariant();
        line.expiry = QVariant();
        v.lines << line;
    }
    QString error;
    const auto saved = Quotation::save(c.raw, v, saveContextOf(c), std::nullopt, &error);
    if (!saved)
        fail(QStringLiteral("The quotation to convert could not be written: ") + error);
    quotation.tranNo = saved->tranNo;
}

// The conversion of a quotation into a sales tax invoice as its window asks it, where sale
// invoices move stock.
const SaleConversion::Request IntoTaxInvoice{SaleConversion::Target::SalesTaxInvoice, false,
                                             std::nullopt, true};

// The quotation converted into a sales tax invoice, which waits unposted for its batches, on
// the connection that then saves the invoice: the program's own for its window, as the
// quotation's window converts on it (the invoice's save then finds in the connection's page
// cache what the conversion read and wrote, where a write on another connection empties it).
qint64 convertedInvoice(const Context &c, qint64 quotation, Connection &db)
{
    QString error;
    const auto converted = SaleConversion::convert(
        db, quotation, IntoTaxInvoice.target, IntoTaxInvoice.contextFrom(saveContextOf(c)), &error);
    if (!converted)
        fail(QStringLiteral("The quotation could not be converted: ") + error);
    if (!converted->awaitsBatches)
        fail(QStringLiteral("The converted invoice does not wait for its batches."));
    return converted->tranNo;
}

// Ends the timing of a converted invoice's save and deletes the invoice on the connection that
// saved it, so that every run converts into the same file: the answer is its stock lines that
// count, none unless it was saved posted with its batches.
QString countedAndRemoved(const Context &c, qint64 tranNo, Connection &db)
{
    markStepDone();
    const QString counted = rawValue(
        c.raw,
        QStringLiteral("SELECT COUNT(*) FROM StockFlow AS S JOIN Transactions AS T ON T.TranNo = "
                       "S.TranNo WHERE T.TranNo = ? AND T.Posted = 1 AND T.Cancel = 0"),
        {tranNo});
    deleteDocument(db, tranNo);
    if (counted.toDouble() == 0)
        fail(QStringLiteral("The converted invoice was not saved posted."));
    return counted;
}

// A quotation of the stored invoice's 500 lines of goods kept in batches converted into a sales
// tax invoice, which is written unposted awaiting its batches (the conversion's save, through the
// quotation's core entry as its Convert Invoice (Tax) button saves it), and that invoice saved
// posted with each line's batch chosen, through its window and through its core entry. Each run
// converts anew in its prepare and deletes its invoice once it is timed.
void addConvertedInvoiceCases(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("SaleInvoices");
    const QString size = QStringLiteral("500 lines, their batches chosen");
    auto quotation = std::make_shared<BatchlessQuotation>();
    auto shown = std::make_shared<Quotation::Values>();
    cases << Case{
        QStringLiteral("convert a stored quotation into a tax invoice awaiting batches"),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        [c, quotation, shown] {
            writeBatchlessQuotation(c, *quotation);
            *shown = openWindowOn<Quotations>(c, QStringLiteral("Quotations"), quotation->tranNo)
                         ->values();
        },
        [c, shown] {
            QString error;
            Quotation::Values v = *shown;
            const auto saved = Quotation::save(c.raw, v, saveContextOf(c), IntoTaxInvoice, &error);
            if (!saved || !saved->converted)
                fail(error);
            if (!saved->converted->awaitsBatches)
                fail(QStringLiteral("The invoice does not wait for its batches."));
            return savedAndRemoved(c, saved->converted->tranNo, c.raw);
        },
        {}};
    cases.last().runs = NewInvoiceRuns;

    // The invoice's lines given the batches the stored invoice's lines went out of.
    const auto chooseBatches = [quotation](QList<TradingLine> &lines) {
        for (qsizetype i = 0; i < lines.size() && i < quotation->invoiceLines.size(); ++i) {
            lines[i].batchNo = quotation->invoiceLines.at(i).batchNo;
            lines[i].expiry = quotation->invoiceLines.at(i).expiry;
        }
    };
    auto converted = std::make_shared<qint64>(0);
    cases << Case{QStringLiteral("save a converted 500-line document through %1").arg(name),
                  size,
                  Goal::Interactive,
                  {},
                  [c, name, quotation, converted] {
                      writeBatchlessQuotation(c, *quotation);
                      *converted = convertedInvoice(c, quotation->tranNo, c.parent->MDXconn);
                      SaleInvoices *window = openWindowOn<SaleInvoices>(c, name, *converted);
                      // The batch cells filled as the operator picks them, then Post.
                      QList<QVariantList> rows = window->SubTran->rows();
                      const qsizetype batch = window->SubTran->fields().indexOf(u"BatchNo");
                      const qsizetype expiry = window->SubTran->fields().indexOf(u"Expiry");
                      const QList<TradingLine> &lines = quotation->invoiceLines;
                      for (qsizetype i = 0; i < rows.size() && i < lines.size(); ++i) {
                          rows[i][batch] = lines.at(i).batchNo;
                          rows[i][expiry] = lines.at(i).expiry;
                      }
                      window->SubTran->replaceRows(rows);
                      window->PostBttn->click();
                      window->SavedTranNo = 0;
                  },
                  [c, name, converted] {
                      saveThroughWindow<SaleInvoices>(c, name, *converted);
                      return countedAndRemoved(c, *converted, c.parent->MDXconn);
                  },
                  {}};
    cases.last().runs = NewInvoiceRuns;
    auto values = std::make_shared<SaleInvoice::Values>();
    cases << Case{
        QStringLiteral("save a converted 500-line document through the %1 core").arg(name),
        size,
        Goal::Interactive,
        {},
        [c, name, quotation, converted, values, chooseBatches] {
            writeBatchlessQuotation(c, *quotation);
            *converted = convertedInvoice(c, quotation->tranNo, c.raw);
            *values = openWindowOn<SaleInvoices>(c, name, *converted)->values();
            chooseBatches(values->lines);
            values->posted = true;
        },
        [c, values] {
            QString error;
            SaleInvoice::Values v = *values;
            const auto saved = SaleInvoice::save(c.raw, v, saveContextOf(c), std::nullopt, &error);
            if (!saved)
                fail(error);
            return countedAndRemoved(c, saved->tranNo, c.raw);
        },
        {}};
    cases.last().runs = NewInvoiceRuns;
}

// The stored 500-line invoice, kept out of stock as where challans take a sale's goods out,
// converted into a delivery challan that takes them out, as its Convert D.C. asks it: the
// conversion first weighs whether a standing document of the invoice's sale took its goods out
// already (StockMark::ofTarget). Each run keeps the invoice out of stock in its prepare,
// and once it is timed deletes the challan and puts the invoice back in stock.
void addDeliveredInvoiceCase(Cases &cases, const Context &c)
{
    const auto keptOut = [c](bool out) {
        QString error;
        if (!c.raw.exec(QStringLiteral("UPDATE Transactions SET InvLedger = ? WHERE TranNo = ?"),
                        {out ? 1 : 0, c.data.bigInvoice}, &error))
            fail(error);
    };
    cases << Case{QStringLiteral(
                      "convert a stored sale invoice into a delivery challan taking the goods out"),
                  QStringLiteral("500 lines"),
                  Goal::Interactive,
                  {},
                  [keptOut] { keptOut(true); },
                  [c, keptOut] {
                      QString error;
                      const SaleConversion::Request intoChallan{
                          SaleConversion::Target::DeliveryChallan, false, std::nullopt, true};
                      const auto converted = SaleConversion::convert(
                          c.raw, c.data.bigInvoice, intoChallan.target,
                          intoChallan.contextFrom(saveContextOf(c)), &error);
                      if (!converted)
                          fail(QStringLiteral("The invoice could not be converted: ") + error);
                      const QString answer = savedAndRemoved(c, converted->tranNo, c.raw);
                      keptOut(false);
                      return answer;
                  },
                  {}};
    cases.last().runs = NewInvoiceRuns;
}

// The batch check of a save (TradingChecks::unknownBatch) over the stored 500-line invoice's
// lines: whether each line's item has had its batch, read for the whole document. The raw side
// seeks the same kept rows in one statement.
void addBatchCheckCase(Cases &cases, const Context &c)
{
    auto lines = std::make_shared<QList<TradingLine>>();
    const auto readLines = [c, lines] {
        if (lines->isEmpty())
            *lines = storedInvoiceLines(c);
    };
    cases << Case{
        QStringLiteral("batch check of a 500-line sale invoice"),
        QStringLiteral("500 lines, the batches they name"),
        Goal::Interactive,
        {},
        readLines,
        [c, lines] {
            const DocumentChecks::LineRefusal refused =
                TradingChecks::unknownBatch(c.raw, scopeOf(c), *lines);
            if (!refused.refusal.isEmpty())
                fail(refused.refusal);
            return QString();
        },
        [c, lines] {
            QJsonArray pairs;
            for (const TradingLine &line : std::as_const(*lines))
                pairs.append(QJsonArray{line.itemCode.toString(), line.batchNo.toString()});
            return rawRows(
                c.raw,
                QStringLiteral("SELECT J.key, IFNULL((SELECT H.BatchNo = J.value ->> 1 FROM "
                               "BatchesHad AS H WHERE H.CompanyID = 1 AND H.ItemCode = "
                               "J.value ->> 0 AND H.BatchNo >= J.value ->> 1 AND H.Lines > 0 AND "
                               "H.FYID IN (SELECT E.FYID FROM FinancialYear AS E JOIN "
                               "FinancialYear AS Y ON E.FinancialYearStart <= Y.FinancialYearStart "
                               "WHERE Y.FYID = 1) ORDER BY H.BatchNo LIMIT 1), J.value ->> 1 = '') "
                               "FROM json_each(?) AS J"),
                {QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact))});
        }};
}

void addJournalWindow(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("GeneralJournal");
    const qint64 big = c.data.bigVoucher;
    cases << Case{QStringLiteral("open GeneralJournal, new"),
                  QStringLiteral("blank lines"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, name] {
                      c.parent->LOpen = false;
                      return openWindow<GeneralJournal>(c, name)->DocNo->text();
                  },
                  [c] { return QString::number(rawNextDocNo(c.raw, 41)); }};
    cases << Case{QStringLiteral("open GeneralJournal on a stored voucher"),
                  QStringLiteral("500 lines"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, name, big] {
                      c.parent->LedgerRef = big;
                      c.parent->LOpen = true;
                      openWindow<GeneralJournal>(c, name);
                      return QString();
                  },
                  [c, big] { return rawLoad(c, big); }};
    cases << Case{QStringLiteral("save a stored voucher through GeneralJournal"),
                  QStringLiteral("500 lines"),
                  Goal::Interactive,
                  {},
                  [c, name, big] { openWindowOn<GeneralJournal>(c, name, big); },
                  [c, name, big] {
                      saveThroughWindow<GeneralJournal>(c, name, big);
                      return QString();
                  },
                  [c, big] { return rawSave(c, big, QStringLiteral("AgingDr")); }};
}

void addListCases(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("SaleInvoices");
    auto invoices = [c, name] { return openWindow<SaleInvoices>(c, name); };
    cases << Case{
        QStringLiteral("item pick list, typed \"0001\""),
        QStringLiteral("catalogue"),
        Goal::Interactive,
        {},
        {},
        [invoices] {
            SaleInvoices *window = invoices();
            if (!window->ItemCodeList->requery(QStringLiteral("0001")))
                fail(QStringLiteral("the item pick list failed"));
            return rows(window->ItemCodeList->count());
        },
        [c] {
            return rawRows(
                c.raw,
                QStringLiteral(
                    "SELECT ItemCode, ItemName, ItemCode || '  (' || IFNULL(ItemName, '') || ')' "
                    "FROM StockLevel3 WHERE IFNULL(Status, 0) = 0 AND (ItemCode || '  (' || "
                    "IFNULL(ItemName, '') || ')') LIKE '%0001%' ORDER BY ItemCode"));
        }};
    cases << Case{
        QStringLiteral("account pick list, typed \"Traders 1\""),
        QStringLiteral("chart"),
        Goal::Interactive,
        {},
        {},
        [invoices] {
            SaleInvoices *window = invoices();
            QFocusEvent focus(QEvent::FocusIn); // the customer box serves the list
            QCoreApplication::sendEvent(window->PartyCodeTxt, &focus);
            if (!window->PartyList->requery(QStringLiteral("Traders 1")))
                fail(QStringLiteral("the account pick list failed"));
            return rows(window->PartyList->count());
        },
        [c] {
            return rawRows(
                c.raw,
                QStringLiteral(
                    "SELECT AccCode, AccName, AccCode || '  ' || AccName FROM AccLevel3 WHERE "
                    "Level1ID IN (?, ?) AND (AccCode || '  ' || AccName) LIKE '%Traders 1%' "
                    "ORDER BY AccCode"),
                {AccountType::Customers, AccountType::Suppliers});
        }};
    cases << Case{QStringLiteral("cached item list (Parent::InvListRst)"),
                  QStringLiteral("catalogue"),
                  Goal::Interactive,
                  {},
                  {},
                  [c] {
                      c.parent->reloadItemList();
                      return rows(c.parent->InvListRst.recordCount());
                  },
                  [c] {
                      return rawRows(c.raw,
                                     QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"));
                  }};
    cases << Case{
        QStringLiteral("cached account list (Parent::AccListRst)"),
        QStringLiteral("chart"),
        Goal::Interactive,
        {},
        {},
        [c] {
            c.parent->AccTimer->setInterval(0);
            c.parent->AccTimer->start();
            QCoreApplication::processEvents();
            return rows(c.parent->AccListRst.recordCount());
        },
        [c] { return rawRows(c.raw, QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode")); }};
}

void addItemCases(Cases &cases, const Context &c)
{
    const CountingRules::Scope scope = scopeOf(c);
    const QString item = c.data.busyItem;
    const QString counted = QStringLiteral(
        "T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 AND T.FYID = 1 AND T.CompanyID = 1");
    cases << Case{QStringLiteral("stock on hand of one item"),
                  QStringLiteral("busiest item"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, scope, item] {
                      const auto balance = CountingRules::stockOnHand(c.raw, scope, item);
                      if (!balance)
                          fail(QStringLiteral("stockOnHand failed"));
                      return answer(*balance);
                  },
                  [c, item, counted] {
                      return rawValue(
                          c.raw,
                          QStringLiteral("SELECT ROUND(TOTAL(IFNULL(S.StockIn, 0) - "
                                         "IFNULL(S.StockOut, 0)), 4) FROM StockFlow AS S "
                                         "JOIN Transactions AS T ON T.TranNo = S.TranNo "
                                         "WHERE S.ItemCode = ? AND ")
                              + counted,
                          {item});
                  }};
    cases << Case{QStringLiteral("batch list of one item"),
                  QStringLiteral("busiest item"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, scope, item] {
                      const auto batches = batchList(c.raw, scope, item);
                      if (!batches)
                          fail(QStringLiteral("batchList failed"));
                      return rows(batches->size());
                  },
                  [c, item, counted] {
                      return rawRows(
                          c.raw,
                          QStringLiteral("SELECT S.BatchNo, S.Expiry, TOTAL(S.StockIn), "
                                         "TOTAL(S.StockOut) FROM StockFlow AS S JOIN "
                                         "Transactions AS T ON T.TranNo = S.TranNo "
                                         "WHERE S.ItemCode = ? AND ")
                              + counted
                              + QStringLiteral(" GROUP BY S.BatchNo, S.Expiry HAVING "
                                               "ROUND(TOTAL(S.StockIn) - TOTAL(S.StockOut), 4) "
                                               "<> 0 ORDER BY S.Expiry"),
                          {item});
                  }};
    cases << Case{
        QStringLiteral("item panel: balance and last sales"),
        QStringLiteral("busiest item"),
        Goal::Interactive,
        {},
        {},
        [c, scope, item] {
            const auto history =
                ItemSaleHistory(c.raw, scope, item, QStringLiteral("Pcs"), std::nullopt, QString());
            if (!history)
                fail(QStringLiteral("ItemSaleHistory failed"));
            return QString(); // ties with the fifth line are listed too
        },
        [c, item, counted] {
            rawValue(c.raw,
                     QStringLiteral("SELECT TOTAL(IFNULL(S.StockIn, 0) - IFNULL(S.StockOut, 0)) "
                                    "FROM StockFlow AS S JOIN Transactions AS T ON "
                                    "T.TranNo = S.TranNo WHERE S.ItemCode = ? AND ")
                         + counted,
                     {item});
            return rawRows(
                c.raw,
                QStringLiteral(
                    "SELECT T.TranNo, T.DocNo, T.TranDate, T.text1, S.StockOut, S.Rate FROM "
                    "StockFlow AS S "
                    "JOIN Transactions AS T ON T.TranNo = S.TranNo WHERE S.ItemCode = ? AND "
                    "T.TranType = ? AND T.Posted = 1 AND T.Cancel = 0 AND T.FYID = 1 AND "
                    "T.CompanyID = 1 ORDER BY T.TranDate DESC, T.DocNo LIMIT 5"),
                {item, DocKind::SalesTaxInvoice});
        }};
    // The item grid's look-ups of a typed code and the item panel's heading.
    cases << Case{QStringLiteral("item grid: typed item code"),
                  QStringLiteral("busiest item"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, item] {
                      const auto row = catalogueItem(c.raw, item);
                      if (!row)
                          fail(QStringLiteral("catalogueItem failed"));
                      return rows(1);
                  },
                  [c, item] {
                      return rawRows(c.raw,
                                     QStringLiteral("SELECT * FROM StockLevel3 WHERE ItemCode = ?"),
                                     {item});
                  }};
    cases << Case{QStringLiteral("item panel: item heading"),
                  QStringLiteral("busiest item"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, item] {
                      const auto heading =
                          itemPanelHeading(c.raw, item, QStringLiteral("SellingPrice"));
                      if (!heading || heading->itemCode.isEmpty())
                          fail(QStringLiteral("itemPanelHeading failed"));
                      return rows(1);
                  },
                  [c, item] {
                      return rawRows(c.raw,
                                     QStringLiteral("SELECT S3.ItemCode, S3.Description, "
                                                    "S3.SellingPrice, S3.Unit, S1.CatName, "
                                                    "S2.SubCatName FROM StockLevel3 AS S3 LEFT "
                                                    "JOIN StockLevel2 AS S2 ON S2.SubCatID = "
                                                    "S3.SubCatID LEFT JOIN StockLevel1 AS S1 ON "
                                                    "S1.CatID = S2.CatID WHERE S3.ItemCode = ?"),
                                     {item});
                  }};
    // Browsing a document window's header set: the last invoice, then the one before the big one.
    const HeaderSet invoices{31, NumberSeries::CompanyYear, 1, 1};
    const qint64 stored = c.data.bigInvoice;
    cases << Case{QStringLiteral("browse: last sales tax invoice"),
                  QStringLiteral("sales tax invoices"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, invoices] {
                      const auto last = lastInHeaderSet(c.raw, invoices);
                      if (!last)
                          fail(QStringLiteral("lastInHeaderSet failed"));
                      return answer(double(*last));
                  },
                  [c] {
                      return rawValue(c.raw,
                                      QStringLiteral("SELECT TranNo FROM Transactions WHERE "
                                                     "TranType = 31 AND FYID = 1 AND CompanyID = 1 "
                                                     "ORDER BY DocNo DESC, TranNo DESC LIMIT 1"));
                  }};
    cases << Case{QStringLiteral("browse: previous sales tax invoice"),
                  QStringLiteral("sales tax invoices"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, invoices, stored] {
                      const auto before = neighbourInHeaderSet(c.raw, invoices, stored, false);
                      if (!before || !headerSetHas(c.raw, invoices, *before).value_or(false))
                          fail(QStringLiteral("neighbourInHeaderSet failed"));
                      return answer(double(*before));
                  },
                  [c, stored] {
                      return rawValue(c.raw,
                                      QStringLiteral("SELECT N.TranNo FROM Transactions AS C, "
                                                     "Transactions AS N WHERE C.TranNo = ? AND "
                                                     "N.TranType = 31 AND N.FYID = 1 AND "
                                                     "N.CompanyID = 1 AND (N.DocNo, N.TranNo) < "
                                                     "(C.DocNo, C.TranNo) ORDER BY N.DocNo DESC, "
                                                     "N.TranNo DESC LIMIT 1"),
                                      {stored});
                  }};
    cases << Case{QStringLiteral("next document number"),
                  QStringLiteral("sales tax invoices"),
                  Goal::Interactive,
                  {},
                  {},
                  [c] {
                      QString error;
                      const auto next =
                          nextDocumentNumber(c.raw, 31, 1, 1, NumberSeries::CompanyYear, &error);
                      if (!next)
                          fail(error);
                      return QString::number(*next);
                  },
                  [c] { return QString::number(rawNextDocNo(c.raw, 31)); }};
}

// A stored purchase order of 500 lines of the busiest item from the first supplier, written
// through its core entry (the generated file holds no purchase orders). 0 when it could not be
// written.
qint64 bigPurchaseOrder(const Context &c)
{
    PurchaseOrder::Values v;
    v.docNo = rawNextDocNo(c.raw, PurchaseOrder::Kind);
    v.date = c.data.yearStart.addDays(180);
    v.vendorCode = QStringLiteral("21001002");
    v.vendorName = QStringLiteral("Supplier 1 Industries");
    v.locationId = 1;
    for (int i = 0; i < 500; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 17;
        LineAmounts(line.amounts);
        v.lines << line;
    }
    const SaveContext context{1, 1, 1, Clock::now(), false};
    const auto saved = PurchaseOrder::save(c.raw, v, context, std::nullopt, nullptr);
    return saved ? saved->tranNo : 0;
}

// The purchase order window's cases, and the order saved together with its conversion into a
// tax bill (each run writes one bill).
void addPurchaseOrderCases(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("PurchaseOrders");
    const qint64 big = bigPurchaseOrder(c);
    auto orderSave = [](Connection &db, PurchaseOrder::Values &v, const SaveContext &context,
                        QString *error) {
        return PurchaseOrder::save(db, v, context, std::nullopt, error).has_value();
    };
    addTradingWindowOn<PurchaseOrders>(cases, c, name, PurchaseOrder::Kind, big,
                                       QStringLiteral("AgingCr"), orderSave);
    if (!big)
        return;
    auto values = std::make_shared<PurchaseOrder::Values>();
    cases << Case{
        QStringLiteral("convert a stored purchase order into a tax bill"),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        [c, name, big, values] { *values = openWindowOn<PurchaseOrders>(c, name, big)->values(); },
        [c, values] {
            const SaveContext context{c.parent->session().FYID, c.parent->session().CompanyID, 1,
                                      Clock::now(), false};
            DocumentConversion::Request request;
            request.targetKind = DocKind::PurchaseTaxBill;
            request.lineLocation = 1;
            QString error;
            const auto saved = PurchaseOrder::save(c.raw, *values, context, request, &error);
            if (!saved || !saved->converted)
                fail(error);
            return QString();
        },
        {}};
}

} // namespace

void addDocumentCases(Cases &cases, const Context &c)
{
    auto invoiceSave = [](Connection &db, SaleInvoice::Values &v, const SaveContext &context,
                          QString *error) {
        return SaleInvoice::save(db, v, context, std::nullopt, error).has_value();
    };
    auto billSave = [](Connection &db, PurchaseBill::Values &v, const SaveContext &context,
                       QString *error) {
        return PurchaseBill::save(db, v, context, error).has_value();
    };
    addTradingWindow<SaleInvoices>(cases, c, QStringLiteral("SaleInvoices"), 31, c.data.bigInvoice,
                                   QStringLiteral("AgingDr"), invoiceSave);
    addNewInvoiceCases(cases, c);
    addConvertedInvoiceCases(cases, c);
    addDeliveredInvoiceCase(cases, c);
    addBatchCheckCase(cases, c);
    addTradingWindow<PurchaseBills>(cases, c, QStringLiteral("PurchaseBills"), 21, c.data.bigBill,
                                    QStringLiteral("AgingCr"), billSave);
    auto returnSave = [](Connection &db, ReturnNote::Values &v, const SaveContext &context,
                         QString *error) {
        return ReturnNote::save(db, v, context, error).has_value();
    };
    addTradingWindow<SaleReturns>(cases, c, QStringLiteral("SaleReturns"), 35, c.data.bigSaleReturn,
                                  QStringLiteral("AgingDr"), returnSave);
    addTradingWindow<PurchaseReturns>(cases, c, QStringLiteral("PurchaseReturns"), 25,
                                      c.data.bigPurchaseReturn, QStringLiteral("AgingCr"),
                                      returnSave);
    addTradingWindowOn<SaleInvoices>(cases, c, QStringLiteral("SaleInvoicesSimple"), 32,
                                     bigNonTaxInvoice(c), QStringLiteral("AgingDr"), invoiceSave);
    addTradingWindowOn<PurchaseBills>(cases, c, QStringLiteral("PurchaseBillsSimple"), 22,
                                      bigNonTaxBill(c), QStringLiteral("AgingCr"), billSave);
    auto quotationSave = [](Connection &db, Quotation::Values &v, const SaveContext &context,
                            QString *error) {
        return Quotation::save(db, v, context, std::nullopt, error).has_value();
    };
    addTradingWindowOn<Quotations>(cases, c, QStringLiteral("Quotations"), Quotation::Kind,
                                   bigQuotation(c), QStringLiteral("AgingDr"), quotationSave);
    auto orderSave = [](Connection &db, Quotation::Values &shown, const SaveContext &context,
                        QString *error) {
        SaleOrder::Values v = SaleOrders::orderOf(shown);
        return SaleOrder::save(db, v, context, std::nullopt, error).has_value();
    };
    addTradingWindowOn<SaleOrders>(cases, c, QStringLiteral("SaleOrders"), SaleOrder::Kind,
                                   bigSaleOrder(c), QStringLiteral("AgingDr"), orderSave);
    addJournalWindow(cases, c);
    addCashBankCases(cases, c);
    addListCases(cases, c);
    addItemCases(cases, c);
    addPurchaseOrderCases(cases, c);
}

} // namespace meridex::Bench
