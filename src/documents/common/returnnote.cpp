#include "documents/common/returnnote.h"

#include "documents/common/tradingchecks.h"
#include "base/accounttypes.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "domain/settledbalances.h"
#include "domain/stockmark.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

#include <algorithm>

namespace meridex::ReturnNote {

namespace {

using TradingChecks::refusedIf;

Side saleSide()
{
    return {TradeSide::Sale,
            DocKind::SaleReturn,
            {DocKind::SalesTaxInvoice, DocKind::SaleInvoice},
            SystemAccount::SalesReturns,
            SystemAccount::WalkInCustomer,
            QStringLiteral("Sale invoice number must be a numeric figure."),
            {},
            QStringLiteral("Select a correct income account."),
            QStringLiteral("Select a correct customer. You may select Account Code '12001001' "
                           "for a Walk-in (Cash) Customer."),
            QStringLiteral("Select a correct customer to give credit for balance amount. Credit "
                           "cannot be given to a Walk-in (Cash) Customer."),
            QStringLiteral("Amount paid cannot be greater then the total payable.")};
}

Side purchaseSide()
{
    return {TradeSide::Purchase,
            DocKind::PurchaseReturn,
            {DocKind::PurchaseTaxBill, DocKind::PurchaseBill},
            SystemAccount::PurchaseReturns,
            SystemAccount::CashVendor,
            QStringLiteral("Purchase number must be a numeric figure."),
            QStringLiteral("Select correct vendor invoice number."),
            QStringLiteral("Select a correct expense account."),
            QStringLiteral("Select a correct vendor. You may select Account Code '21001001' for "
                           "a Retail / Cash Purchase Return."),
            QStringLiteral("Select a correct vendor to give debit for balance amount. Debit "
                           "cannot be given to a Retail / Cash Purchase account."),
            QStringLiteral("Amount received cannot be greater then the total receivable.")};
}

// The invoice or bill the note returns: the item its settlement row counts against, of the
// returned number and date, the note's party and, on a bill, the vendor's invoice number
// (CountingRules' grouping), the note's own stored rows (noteTranNo) left out. The settlement's
// check and the note's stock mark both weigh this one document, so that another document of the
// same number (a tax and a non-tax invoice No. 1) never stands in for it. Unset where none counts;
// nullopt when the file cannot be read, with the engine's text in *error.
std::optional<std::optional<CountingRules::OpenItem>>
returnedItem(const Connection &connection, const CountingRules::Scope &scope, const Values &note,
             qint64 noteTranNo, QString *error)
{
    const std::optional<qint64> number = Formats::wholeNumber(note.returnedNo);
    if (!number)
        return std::optional<CountingRules::OpenItem>();
    const bool sale = note.side == TradeSide::Sale;
    const std::optional<QList<CountingRules::OpenItem>> items = CountingRules::settledBalances(
        connection, scope, sale ? CountingRules::Side::Receivables : CountingRules::Side::Payables,
        note.partyCode, noteTranNo, {*number}, error);
    if (!items)
        return std::nullopt;
    for (const CountingRules::OpenItem &item : *items) {
        if (item.tranDate == note.returnedDate
            && (sale || item.vendorInvNo.compare(note.vendorInvoiceNo, Qt::CaseInsensitive) == 0))
            return std::optional(item);
    }
    return std::optional<CountingRules::OpenItem>();
}

// The balance a note settles against the returned invoice or bill (its net total less the cash
// paid or received back) must lie within that document's open balance, this note's own stored
// row left out: a return beyond it would leave the item settled beyond its amount. A cancelled
// note settles nothing.
QString withinOpenBalance(const Connection &connection, const Values &note, const Inputs &inputs)
{
    const double settles = note.totals().balance;
    if (note.cancel || Money::compare(settles, 0) <= 0)
        return {};
    const bool sale = note.side == TradeSide::Sale;
    QString error;
    const std::optional<std::optional<CountingRules::OpenItem>> returned =
        returnedItem(connection, inputs.scope, note, inputs.loadedTranNo, &error);
    if (!returned)
        return error;
    const double open = *returned ? (*returned)->balance : 0; // nothing of it counts
    if (Money::compare(settles, open) <= 0)
        return {};
    const auto amount = [](double value) {
        return QString::number(Money::roundCents(value) + 0.0, 'f', 2);
    };
    return QStringLiteral("%1 %2 has an open balance of %3, but this note would settle %4 "
                          "against it. Pay the excess back or return less.")
        .arg(sale ? QStringLiteral("Invoice") : QStringLiteral("Bill"), note.returnedNo,
             amount(open), amount(settles));
}

} // namespace

const Side &sideOf(TradeSide side)
{
    static const Side sale = saleSide();
    static const Side purchase = purchaseSide();
    return side == TradeSide::Sale ? sale : purchase;
}

bool keptOutOfStock(bool purchaseBillsMoveStock, int noteType)
{
    return !purchaseBillsMoveStock || noteType == RateAdjustment;
}

InvoiceTotals Values::totals() const
{
    return totalsFor(partyCode == config().cashParty);
}

TradingDocument Values::document() const
{
    const Side &s = config();
    TradingDocument d(*this, totals(), side, s.kind);
    d.account = {accountCode, accountName};
    d.party = {partyCode, partyName};
    const QString date = returnedDate.toString(Qt::ISODate);
    QString cashNarration = partyName + QStringLiteral(" - Invoice No ") + QString::number(docNo);
    if (side == TradeSide::Sale) {
        d.references = {returnedNo, date, QString(), QString()};
        cashNarration += u'/' + returnedNo;
    } else {
        d.references = {vendorInvoiceNo, vendorInvoiceDate, returnedNo, date};
        d.vendorInvNo = vendorInvoiceNo;
        cashNarration += u'/' + returnedNo + u'/' + vendorInvoiceNo;
    }
    d.cashNarration = cashNarration;
    d.text[6] = QString::number(noteType);
    d.advanceTax = advanceTaxAccount(side);
    d.carriage = carriageAccount(side);
    d.returned =
        TradingDocument::Returned{Formats::wholeNumber(returnedNo).value_or(0), returnedDate};
    // A note's voucher is laid out in the other side's order.
    d.order = taxVoucherOrder(side == TradeSide::Sale ? TradeSide::Purchase : TradeSide::Sale);
    return d;
}

DocumentRows rows(const Values &note, const Context &context)
{
    return tradingRows(note.document(), context);
}

SaveCheck check(const Connection &connection, const Values &note, const Inputs &inputs)
{
    const Side &side = note.config();
    const InvoiceTotals totals = note.totals();
    DocumentChecks::Steps steps(connection, side.kind, inputs);
    // The number goes into the duplicate query only once it is known to be a number.
    if (steps.storedDocument() || steps.duplicate() || steps.date(note.date) || steps.numeric()
        || steps.own(refusedIf(!Formats::wholeNumber(note.returnedNo), side.returnedNumberRefusal))
        || steps.own(
            refusedIf(!side.vendorInvoiceRefusal.isEmpty() && note.vendorInvoiceNo.isEmpty(),
                      side.vendorInvoiceRefusal))
        || steps.own(refusedIf(note.accountName.isEmpty(), side.accountRefusal))
        || steps.party(refusedIf(note.partyName.isEmpty(), side.partyRefusal))
        || steps.own(refusedIf(note.partyCode == side.cashParty && !Money::isZero(totals.balance),
                               side.cashPartyRefusal))
        || steps.location(TradingChecks::location(inputs.locationValid))
        || steps.employee()
        // A rate adjustment carries amounts without quantities.
        || steps.lines(note.noteType == RateAdjustment ? TradingChecks::someLineAmount(note.lines)
                                                       : TradingChecks::someQuantity(note.lines))
        // Goods returned come back in or go out in batches the items have had; a rate
        // adjustment moves no goods.
        || steps.line(TradingChecks::lineBatches(connection, inputs.scope, note.lines,
                                                 note.noteType != RateAdjustment, note.cancel))
        // A net total shown in parentheses reads as nothing to pay back.
        || steps.own(TradingChecks::amountAboveTotal(
            totals.received, std::max(0.0, totals.netTotal), side.amountRefusal))
        || steps.own(withinOpenBalance(connection, note, inputs)))
        return steps.check;
    steps.own(tradingVoucherRefusal(note.document()));
    return steps.check;
}

namespace {

// The note's stock mark (StockMark::ofReturn): a rate adjustment moves no goods; a return keeps
// the mark its first save as a return wrote, through any rate adjustment between, and a new one
// (or a note first saved as a rate adjustment, made a return) takes the setting, but that it takes
// back the goods of a returned document that counts them where returns moved stock when that
// document was first saved. *returned: the document it returns (returnedItem), where one counts.
std::optional<StockMark::ReturnMark> storedMark(const Connection &connection, const Values &note,
                                                const Context &context,
                                                std::optional<CountingRules::OpenItem> *returned,
                                                QString *error)
{
    bool storedAsReturn = false;
    if (note.tranNo) {
        QString failure;
        QSqlQuery stored =
            connection.query(QStringLiteral("SELECT text7 FROM Transactions WHERE TranNo = ?"),
                             {*note.tranNo}, &failure);
        if (!stored.isActive()) {
            setDocumentError(error, failure);
            return std::nullopt;
        }
        storedAsReturn =
            stored.next() && Formats::wholeNumber(stored.value(0).toString()) == Return;
    }
    QString failure;
    const std::optional<std::optional<CountingRules::OpenItem>> found = returnedItem(
        connection, {context.fyId, context.companyId}, note, note.tranNo.value_or(0), &failure);
    if (!found) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    // An item of an opening balance returns no document of the note's side.
    if (*found && note.config().returnedKinds.contains((*found)->tranType))
        *returned = *found;
    return StockMark::ofReturn(connection, note.tranNo.value_or(0), note.noteType != RateAdjustment,
                               storedAsReturn, keptOutOfStock(!context.invLedger, Return),
                               *returned ? (*returned)->tranNo : 0, context.stockSetting, error);
}

// What the save of a return tells of its goods where they go otherwise than the company's setting
// for returns (settingKeptOut) has a new return's go: back in stock (out of it, on a purchase
// return) while returns are kept out, by its own earlier save or by the returned document's first
// save, so that no document typed for the returned goods counts them again; or kept out while
// returns move goods, by its own earlier save, and what counts them then. Empty where its goods go
// as the setting says, and for a rate adjustment or a cancelled note, which move none.
QString stockNotice(const Values &note, const StockMark::ReturnMark &mark, bool settingKeptOut,
                    const std::optional<CountingRules::OpenItem> &returned)
{
    if (note.noteType != Return || note.cancel || mark.keptOut == settingKeptOut)
        return {};
    const bool sale = note.side == TradeSide::Sale;
    const QString named = documentName(note.config().kind, note.docNo);
    const QString asFirstSaved = QStringLiteral(", as its first save as a return had it");
    if (mark.keptOut) {
        return named + QStringLiteral(" keeps its goods out of stock") + asFirstSaved
               + (sale ? QStringLiteral(", although returns bring their goods back now: the "
                                        "inward gate pass typed for them brings them in")
                       : QStringLiteral(", although returns take their goods out now: the "
                                        "document typed for them takes them out"))
               + QStringLiteral("; were none typed, cancel this return and type it again.");
    }
    const QString why = mark.kept || !returned
                            ? asFirstSaved
                            : QStringLiteral(", as returns did when ")
                                  + documentName(returned->tranType, returned->docNo)
                                  + QStringLiteral(", which it returns, was first saved");
    return named
           + (sale ? QStringLiteral(" brings its goods back into stock")
                   : QStringLiteral(" takes its goods out of stock"))
           + (note.posted ? QString() : QStringLiteral(" once posted")) + why
           + (sale ? QStringLiteral(": no inward gate pass is to be typed for them.")
                   : QStringLiteral(": no other document is to take them out."));
}

} // namespace

std::optional<SavedDocument> save(Connection &connection, const Values &note,
                                  const Context &context, QString *error, QString *notice)
{
    const TradingDocument document = note.document();
    const QString unbalanced = tradingVoucherRefusal(document);
    if (!unbalanced.isEmpty()) {
        setDocumentError(error, unbalanced);
        return std::nullopt;
    }
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    Context saving = context;
    std::optional<CountingRules::OpenItem> returned;
    const std::optional<StockMark::ReturnMark> mark =
        storedMark(connection, note, context, &returned, error);
    if (!mark)
        return std::nullopt;
    saving.invLedger = mark->keptOut;
    const qint64 tranNo = writeDocument(connection, tradingRows(document, saving), error);
    if (tranNo <= 0 || !StockMark::keepReturn(connection, tranNo, *mark, error)
        || !transaction.commit(error))
        return std::nullopt;
    if (notice)
        *notice = stockNotice(note, *mark, keptOutOfStock(!context.invLedger, Return), returned);
    return SavedDocument{tranNo, note.docNo};
}

QString deleteRefusal(const Connection &, qint64)
{
    return {};
}

bool remove(Connection &connection, qint64 tranNo, QString *, QString *error)
{
    return deleteDocument(connection, tranNo, error);
}

QDate dateOfText(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed.left(10), Qt::ISODate);
    for (const char *form : {"d-M-yyyy", "d/M/yyyy", "d.M.yyyy"}) {
        if (!date.isValid())
            date = QDate::fromString(trimmed, QString::fromLatin1(form));
    }
    return date;
}

std::optional<ReturnedDocument> returnedDocument(const Connection &connection,
                                                 const CountingRules::Scope &scope, TradeSide side,
                                                 const QString &numberText, qint64 partyCode,
                                                 QString *error)
{
    const std::optional<qint64> number = Formats::wholeNumber(numberText);
    if (!number)
        return std::nullopt;
    const QList<int> &kinds = sideOf(side).returnedKinds;
    QString failure;
    QSqlQuery query =
        connection.query(QStringLiteral("SELECT T.TranDate, T.D1, T.D1Date, T.TranNo "
                                        "FROM Transactions AS T "
                                        "WHERE T.DocNo = ? AND T.TranType IN (?, ?) AND ")
                             + CountingRules::documentCounts(QStringLiteral("T"))
                             + QStringLiteral(" ORDER BY T.PartyCode2 = ? DESC, T.TranNo LIMIT 1"),
                         QVariantList{*number, kinds.value(0), kinds.value(1)}
                             + CountingRules::scopeParams(scope) + QVariantList{partyCode},
                         &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    ReturnedDocument found;
    found.date = QDate::fromString(query.value(0).toString().left(10), Qt::ISODate);
    found.tranNo = query.value(3).toLongLong();
    if (side == TradeSide::Purchase) {
        found.vendorInvoiceNo = query.value(1).toString();
        found.vendorInvoiceDate = query.value(2).toString();
    }
    return found;
}

} // namespace meridex::ReturnNote
