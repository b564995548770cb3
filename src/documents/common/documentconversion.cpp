/*
 * Converts a stored document into one of another kind and links the two. The routes and source
 * rules passed in say which kinds lead to which, what the target carries and how the source names
 * it, so one path serves different kinds. convert() is that path: in one transaction it loads the
 * source, runs the refusals, settles whether the goods move, takes a number, writes the target,
 * then records the link and the source's back-reference. The refusal functions can also be called
 * before any write; they return an empty string for "may be converted", and those that read the
 * data file return no value when a read failed. The message functions word what the user still has
 * to do with a target that was saved incomplete.
 */
#include "documents/common/documentconversion.h"

#include "base/amountinwords.h"
#include "base/backreferences.h"
#include "documents/common/conversionwrite.h"
#include "documents/common/awaitingbatches.h"
#include "domain/billedonce.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace meridex::DocumentConversion {

namespace {

// The stock-line columns a converted line carries: the document's own, less its packing.
QStringList lineColumns(StockDirection direction)
{
    // Starts from the direction's full list, so a column added there is carried by conversions too
    // unless it is taken out here.
    QStringList list = stockLineColumns(direction);
    list.removeAll(QStringLiteral("Packing"));
    return list;
}

// An invalid date gives an empty string, so a source whose stored date cannot be read yields a
// blank reference date and no error.
QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

// Whether the route's target, written under context, would move goods while its lines wait for
// their batches (AwaitingBatches::linesWait). Lines that cannot be read are taken to wait: the
// target then waits for its window, whose save says why.
bool linesAwaitBatches(const Connection &connection, const Source &source, const Route &route,
                       const Context &context)
{
    // A target kept out of the stock ledger moves nothing, so its lines need no batch and are not
    // examined.
    if (context.invLedger || route.carried.neverMovesStock)
        return false;
    const QList<TradingLine> lines = convertedLines(sourceLines(source, route), route, true);
    return AwaitingBatches::linesWait(connection, {context.fyId, context.companyId},
                                      route.carried.lines, lines)
        .value_or(true);
}

} // namespace

// Asks StockMark without an answer first, to learn whether this conversion raises a question at
// all. The mark that comes back holds either a refusal, a question still to be put to the user, or
// the settled keptOut flag, which convert() tests in that order. No value means the check itself
// failed and error is set.
std::optional<StockMark::Mark> targetMark(const Connection &connection, qint64 sourceTranNo,
                                          const Route &route, const Context &context,
                                          QString *error)
{
    const bool keptOut = context.invLedger || route.carried.neverMovesStock;
    std::optional<StockMark::Mark> mark =
        StockMark::ofTarget(connection, sourceTranNo, route.targetKind, keptOut,
                            context.stockSetting, std::nullopt, error);
    // An answer counts only for the question it was given to. If the data changed between asking
    // and converting and the question now reads differently, the old answer is left out and the
    // new question goes back to the caller. An empty goodsQuestion ties the answer to no wording,
    // so it is taken for whatever is asked.
    if (mark && !mark->question.isEmpty() && context.goodsMove
        && (context.goodsQuestion.isEmpty() || context.goodsQuestion == mark->question))
        mark = StockMark::ofTarget(connection, sourceTranNo, route.targetKind, keptOut,
                                   context.stockSetting, context.goodsMove, error);
    return mark;
}

QString cannotConvertTitle()
{
    return QStringLiteral("Cannot Convert");
}

// Puts the text in two places: error, as for a failure, and context.refusal when the caller
// supplied one. A failed query sets only error, so the caller can tell "not allowed" from "did not
// work".
void refuse(const Context &context, QString *error, const QString &refusal)
{
    if (context.refusal)
        *context.refusal = refusal;
    setDocumentError(error, refusal);
}

// Cancellation is tested before posting, so a document both cancelled and unposted is refused as
// cancelled. The rule's own cancelled text goes before the general one. An empty result means that
// the document's state allows the conversion.
QString refusal(const SourceRule &rule, bool posted, bool cancelled)
{
    if (cancelled && !rule.cancelledRefusal.isEmpty())
        return rule.cancelledRefusal;
    if (cancelled)
        return QStringLiteral("This ") + rule.name + QStringLiteral(" is cancelled. A cancelled ")
               + rule.name + QStringLiteral(" cannot be converted.");
    if (rule.mustBePosted && !posted)
        return QStringLiteral("This ") + rule.name
               + QStringLiteral(" has not been posted. An un-posted invoice cannot be converted.");
    return {};
}

// The date tested is today's, not the source's, because targetRows dates the target on the day of
// the conversion. The document's state is reported first, and a rule without todayInYear skips the
// date check.
QString commandRefusal(const SourceRule &rule, bool posted, bool cancelled, const QDate &today,
                       const QDate &fyStart, const QDate &fyEnd)
{
    const QString refused = refusal(rule, posted, cancelled);
    if (!refused.isEmpty() || !rule.todayInYear)
        return refused;
    return DocumentChecks::dateInYear(today, fyStart, fyEnd);
}

// The header values are read by position, 0 to 24, so the SELECT list and the reads below must
// change together. The sum of ItemValue is position 17, for example: a column inserted before it
// would shift it and all that follow. A failed query and a missing row both give no value, each
// with its own error text.
std::optional<Source> loadSource(const Connection &connection, qint64 sourceTranNo, QString *error)
{
    QString failure;
    QSqlQuery header = connection.query(
        QStringLiteral("SELECT TranNo, Posted, Cancel, Nature, \"Desc\", D1, D1Date, D2, D2Date, "
                       "PartyCode2, text1, text2, text3, text4, text5, TrAmount, LocationTo, "
                       "(SELECT TOTAL(ItemValue) FROM StockFlow AS S WHERE S.TranNo = T.TranNo), "
                       "TranType, EmpID, DocNo, TranDate, text6, text7, text8 "
                       "FROM Transactions AS T WHERE TranNo = ?"),
        {sourceTranNo}, &failure);
    if (!header.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!header.next()) {
        setDocumentError(error, QStringLiteral("The document to convert is no longer in the data "
                                               "file."));
        return std::nullopt;
    }
    Source source;
    source.tranNo = header.value(0).toLongLong();
    source.posted = header.value(1).toBool();
    source.cancel = header.value(2).toBool();
    source.terms = header.value(3).toString();
    source.remarks = header.value(4).toString();
    source.d1 = header.value(5).toString();
    source.d1Date = header.value(6).toString();
    source.d2 = header.value(7).toString();
    source.d2Date = header.value(8).toString();
    source.customerCode = header.value(9).toLongLong();
    source.customerName = header.value(10).toString();
    source.address = header.value(11).toString();
    source.telephone = header.value(12).toString();
    source.gstNo = header.value(13).toString();
    source.ntn = header.value(14).toString();
    source.netTotal = header.value(15).toDouble();
    source.locationId = header.value(16).toInt();
    // TOTAL gives 0.0 for a document without stock lines, where SUM would give NULL. Rounding
    // clears the residue of adding binary fractions: 0.1 + 0.2 adds up to 0.30000000000000004.
    source.valueExTax = Money::roundStored(header.value(17).toDouble());
    source.kind = header.value(18).toInt();
    source.empId = header.value(19).toLongLong();
    source.docNo = header.value(20).toLongLong();
    source.tranDate = Formats::parseStoredDate(header.value(21).toString()).date();
    source.supplyTime = header.value(22).toString();
    source.vehicle = header.value(23).toString();
    source.driver = header.value(24).toString();

    // Serial gives the order of the lines and FlowId settles ties, so the target's lines follow
    // the source's in a repeatable order. All columns are read because the route's direction, not
    // known here, decides which of them are carried.
    QSqlQuery lines = connection.query(
        QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial, FlowId"),
        {sourceTranNo}, &failure);
    if (!lines.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    // The columns are named once; each row reads its values only.
    const QSqlRecord columns = lines.record();
    while (lines.next()) {
        QVariantMap line;
        for (int i = 0; i < columns.count(); ++i)
            line.insert(columns.fieldName(i), lines.value(i));
        source.lines << line;
    }
    return source;
}

// The flags are applied in turn and a later one overwrites an earlier one. customerReference
// replaces the date that copiesReferences took with the source's own date, and namesSourceInD2
// replaces whatever challanReference put in the second reference. With no flag set, the references
// stay blank.
References referencesOf(const Source &source, const Carried &carried)
{
    References references;
    if (carried.copiesReferences) {
        references.d1 = source.d1;
        references.d1Date = source.d1Date;
    }
    // Keeps the challan's number along a chain of conversions. Challan 12 hands on its own number,
    // "12"; a source of another kind hands on the second reference it already holds, so a document
    // made from that one still says "12".
    if (carried.challanReference) {
        const bool challan = source.kind == DocKind::DeliveryChallan;
        references.d2 = challan ? QString::number(source.docNo) : source.d2;
        references.d2Date = challan ? shortDate(source.tranDate) : source.d2Date;
    }
    if (carried.customerReference) {
        references.d1 = source.d1;
        references.d1Date = shortDate(source.tranDate);
    }
    if (carried.namesSourceInD2) {
        references.d2 = QString::number(source.docNo);
        references.d2Date = shortDate(source.tranDate);
    }
    return references;
}

// Only builds the rows in memory; convert() passes them to writeDocument when the route has no
// writer of its own. The target is dated by context.now and keeps the source's party, terms and
// remarks.
DocumentRows targetRows(const Source &source, const Route &route, qint64 docNo,
                        const Context &context)
{
    const Carried &r = route.carried;
    // For a source with a net total of 1180 and a value before tax of 1000, the target's amount is
    // 1180 with amountIsNetTotal and 1000 without it. The balance further down follows this amount
    // only with balanceIsAmount; otherwise it is the 1000.
    const double amount = r.amountIsNetTotal ? source.netTotal : source.valueExTax;
    const int lineLocation = context.lineLocation.value_or(source.locationId);
    DocumentRows rows;
    DocumentHeader &h = rows.header;
    h.docNo = docNo;
    h.tranDate = context.now.date();
    h.nature = source.terms;
    h.empId = r.keepsEmployee ? source.empId : 0;
    h.desc = source.remarks;
    h.tranType = route.targetKind;
    const References references = referencesOf(source, r);
    h.d1 = references.d1;
    h.d1Date = references.d1Date;
    h.d2 = references.d2;
    h.d2Date = references.d2Date;
    h.partyCode = h.partyCode2 = source.customerCode;
    // Positions here are one behind the column numbers loadSource reads for the same values: text6
    // there, the time of supply, is text[5] here.
    h.text = {source.customerName, source.address, source.telephone, source.gstNo, source.ntn};
    if (r.timeOfSupply)
        h.text[5] = context.now.time().toString(QStringLiteral("hh:mm:ss AP"));
    // Comes after timeOfSupply, so where a route sets both flags the source's time of supply
    // replaces the current time.
    if (r.copiesDelivery) {
        h.text[5] = source.supplyTime;
        h.text[6] = source.vehicle;
        h.text[7] = source.driver;
    }
    h.trAmount = amount;
    h.received = 0;
    h.balance = r.balanceIsAmount ? amount : source.valueExTax;
    h.wordsAmt = documentWords(amount);
    // The header can differ from its lines. With a source at location 3 and a requested line
    // location of 5, the lines always get 5, while the header gets 3 if the route copies
    // references and 5 if not. Without a requested location, both are 3.
    h.locationFrom = h.locationTo = r.copiesReferences ? source.locationId : lineLocation;
    h.stamp(context);
    // Set after stamp(), so a route that never moves stock has the last word on this flag,
    // whatever the context says.
    if (r.neverMovesStock)
        h.invLedger = true;
    // A target whose lines still lack batches is stored unposted; convert() sets awaitsBatches
    // before it calls this function.
    h.posted = !context.awaitsBatches;
    h.cancel = false;

    const QStringList columns = lineColumns(r.lines);
    LineSet stock{QStringLiteral("StockFlow"),
                  QStringLiteral("FlowId"),
                  QString(),
                  LinePolicy::Rewrite,
                  columns,
                  {},
                  {},
                  {},
                  {}};
    static const QStringList batchColumns = {QStringLiteral("BatchNo"), QStringLiteral("Expiry"),
                                             QStringLiteral("ProductSerials")};
    // Each row must hold one value per entry of columns, in the same order, since the two are
    // matched by position. That is why a dropped batch, expiry or serial is written as a null
    // value rather than skipped. A column the source line lacks comes out of the map as null too.
    for (const QVariantMap &line : source.lines) {
        QVariantList values;
        for (const QString &column : columns) {
            if (column == u"LocationID")
                values << lineLocation;
            else if (!r.keepsBatches && batchColumns.contains(column))
                values << QVariant();
            else
                values << line.value(column);
        }
        stock.rows << LineRow{{}, values};
    }
    rows.lineSets = {stock};
    rows.checkBalance = false; // a stock document carries no account lines
    return rows;
}

namespace {

// What a bill a conversion wrote is told to lack, after "... has been saved unposted".
QString carriesNoVendorInvoiceNumber()
{
    // Begins with a comma and ends with a space because its callers place it in the middle of a
    // sentence.
    return QStringLiteral(", and it carries no vendor invoice number. ");
}

} // namespace

// Tells the user what a saved target still needs before its goods move. The wording depends on
// three things: whether goods come in or go out, whether the target is a bill, and whether saving
// a bill also posts it (autoPost). Purchases are handled first because a purchase bill belongs to
// both PurchaseGoodsIn and Bills and would otherwise get the customer wording below.
QString awaitingBatchesMessage(int targetKind, qint64 docNo, bool autoPost)
{
    const QString named = documentName(targetKind, docNo);
    if (DocKind::isOneOf(targetKind, DocKind::PurchaseGoodsIn)) {
        const QString why = QStringLiteral(": its lines bring in without a batch items kept in "
                                           "batches");
        const QString batches = QStringLiteral("Type each line's batch, with its expiry where it "
                                               "has one");
        if (!DocKind::isOneOf(targetKind, DocKind::Bills))
            return named + QStringLiteral(" has been saved without bringing its goods in") + why
                   + QStringLiteral(". ") + batches
                   + QStringLiteral(", then save it: its goods come in once it is saved.");
        // A converted bill carries no vendor invoice number, which its save asks for too.
        const QString bill = named + QStringLiteral(" has been saved unposted") + why
                             + carriesNoVendorInvoiceNumber() + batches
                             + QStringLiteral(", and the vendor invoice number, then ");
        if (autoPost)
            return bill
                   + QStringLiteral("save it: the save posts it, and its goods come in and its "
                                    "vendor is credited.");
        return bill
               + QStringLiteral("post the bill and save it: its goods come in and its vendor is "
                                "credited once it is posted.");
    }
    // Incoming kinds have returned by now, so a bill here is one that sends goods out to a
    // customer.
    if (DocKind::isOneOf(targetKind, DocKind::Bills) && autoPost)
        return named
               + QStringLiteral(" has been saved unposted: its lines name no batch their items "
                                "have had. Choose each line's batch and save it: the save posts "
                                "it, and its goods go out and its customer is billed.");
    if (DocKind::isOneOf(targetKind, DocKind::Bills))
        return named
               + QStringLiteral(" has been saved unposted: its lines name no batch their items "
                                "have had. Choose each line's batch, then post the invoice and "
                                "save it: its goods go out and its customer is billed once it is "
                                "posted.");
    return named
           + QStringLiteral(" has been saved without moving its goods: its lines name no batch "
                            "their items have had. Choose each line's batch and save it: its goods "
                            "go out once it is saved.");
}

QString awaitingBatchesTitle()
{
    return QStringLiteral("Choose Batches");
}

// Applies only to kinds that both bring goods in and are bills; for any other the result is empty,
// meaning there is nothing to tell. The message for waiting batches already includes this reminder
// for a bill that waits.
QString noVendorInvoiceNumberMessage(int targetKind, qint64 docNo, bool autoPost)
{
    if (!DocKind::isOneOf(targetKind, DocKind::PurchaseGoodsIn)
        || !DocKind::isOneOf(targetKind, DocKind::Bills))
        return {};
    return documentName(targetKind, docNo)
           + (autoPost ? QStringLiteral(" has been saved and posted")
                       : QStringLiteral(" has been saved unposted"))
           + carriesNoVendorInvoiceNumber()
           + QStringLiteral("Type the vendor invoice number and save it.");
}

QString noVendorInvoiceNumberTitle()
{
    return QStringLiteral("Vendor Invoice Number");
}

// Both kinds must be a pair listed in BackReferences: a debug build stops at the assertion, and a
// build without assertions returns an empty Reference. The reference is undated, so only its one
// column is written on the source. A pair without earlier words gets an empty string, which
// convertedRefusal skips.
Reference writtenReference(int sourceKind, int targetKind)
{
    const BackReferences::Written *written = BackReferences::of(sourceKind, targetKind);
    Q_ASSERT(written);
    if (!written)
        return {};
    return {QString::fromLatin1(written->column), QString::fromLatin1(written->words), false,
            written->earlier ? QString::fromLatin1(written->earlier) : QString()};
}

// Columns and values are matched by position. With the prefix "O.G.P. No. " and number 7 the text
// is "O.G.P. No. 7"; a dated reference in D1 also fills D1Date. The number must directly follow
// the prefix, because convertedRefusal reads it back by cutting the prefix off.
BackReference backReference(const Reference &reference, qint64 docNo, const QDate &today)
{
    const QString number = reference.prefix + QString::number(docNo);
    if (reference.dated)
        return {{reference.column, reference.column + QStringLiteral("Date")},
                {number, shortDate(today)}};
    return {{reference.column}, {number}};
}

// The pointer refers into this Routes object and is valid only as long as its list is unchanged.
// Null means that the source kind has no conversion into that target; if a pair is listed twice,
// the first entry counts.
const Route *Routes::find(int sourceKind, int targetKind) const
{
    for (const Route &route : routes) {
        if (route.sourceKind == sourceKind && route.targetKind == targetKind)
            return &route;
    }
    return nullptr;
}

const SourceRule *Routes::source(int kind) const
{
    for (const SourceRule &rule : sources) {
        if (rule.kind == kind)
            return &rule;
    }
    return nullptr;
}

namespace {

// A document as a refusal of source's kind names it: as the route from that kind writes the
// back-reference ("O.G.P. No. 7"), else by its kind ("Delivery Challan No. 7").
QString namedFrom(const Routes &side, int sourceKind, int kind, qint64 docNo)
{
    if (const Route *route = side.find(sourceKind, kind))
        return route->reference.prefix + QString::number(docNo);
    return documentName(kind, docNo);
}

} // namespace

// Tells whether the source is already converted or already billed: no value when a read failed, an
// empty string when nothing stands in the way, else the refusal to show. Without a targetKind the
// question is put for any target, so the billing checks run as well; for a target that is not a
// bill they are skipped. The checks run from the documents above the source, to those made from
// it, to bills elsewhere in its chain.
std::optional<QString> convertedRefusal(const Connection &connection, qint64 sourceTranNo,
                                        const Routes &side, QString *error,
                                        std::optional<int> targetKind,
                                        const StockMovementFlags *setting)
{
    // Routes may share a back-reference column, so each is selected once. The order of this list
    // is needed again below to find a column's value in the header row.
    QStringList columns;
    for (const Route &route : side.routes) {
        const QString column = quoteIdentifier(route.reference.column);
        if (!columns.contains(column))
            columns << column;
    }
    QString failure;
    QSqlQuery header = connection.query(QStringLiteral("SELECT TranType, CompanyID, FYID, ")
                                            + columns.join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                                        {sourceTranNo}, &failure);
    if (!header.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    // A missing source is not refused here; loadSource is what reports it during a conversion.
    if (!header.next())
        return QString();
    const int kind = header.value(0).toInt();
    const SourceRule *rule = side.source(kind);
    // A kind without a rule, or one that may be converted repeatedly, has nothing more to check.
    if (!rule || !rule->convertsOnce)
        return QString();
    const auto refused = [rule](const QString &named) -> QString {
        return QStringLiteral("This ") + rule->name
               + QStringLiteral(" has already been converted into ") + named
               + QStringLiteral(". A converted ") + rule->name
               + QStringLiteral(" cannot be converted again until that document is cancelled or "
                                "deleted.");
    };
    const auto billedBy = [rule](const QString &how, const QString &named) -> QString {
        return QStringLiteral("This ") + rule->name + how + named
               + QStringLiteral(" and is already billed. A delivery is billed once: it cannot be "
                                "converted into another invoice or bill.");
    };

    // A delivery made from an invoice or a bill, directly or from a delivery made from one, is
    // billed by it while it is on file, cancelled or not (un-cancelling it bills the delivery
    // again); a deleted one leaves the delivery unbilled.
    if (!targetKind || DocKind::isOneOf(*targetKind, DocKind::Bills)) {
        // Builds one placeholder for each bill kind. The source's number goes into params first
        // because its placeholder, inside the recursive part, comes before the IN list.
        QStringList marks;
        QVariantList params{sourceTranNo};
        for (const int bill : DocKind::Bills) {
            marks << QStringLiteral("?");
            params << bill;
        }
        // Climbs from the source to what it was made from, and on upwards. The climb follows the
        // links alone, so it also passes through a document that has no Transactions row; the join
        // then leaves that one out of the result. Of several bills found, the one with the highest
        // TranNo is named.
        QSqlQuery billed = connection.query(
            QStringLiteral("WITH RECURSIVE Above (TranNo) AS ("
                           "SELECT SourceTranNo FROM ConvertedDocuments WHERE TargetTranNo = ? "
                           "UNION SELECT C.SourceTranNo FROM ConvertedDocuments AS C "
                           "JOIN Above AS A ON C.TargetTranNo = A.TranNo) "
                           "SELECT T.TranType, T.DocNo, T.Cancel, T.TranNo FROM Above AS A "
                           "JOIN Transactions AS T ON T.TranNo = A.TranNo "
                           "WHERE T.TranType IN (")
                + marks.join(QStringLiteral(", "))
                + QStringLiteral(") ORDER BY T.TranNo DESC LIMIT 1"),
            params, &failure);
        if (!billed.isActive()) {
            setDocumentError(error, failure);
            return std::nullopt;
        }
        if (billed.next()) {
            const QString named =
                namedFrom(side, kind, billed.value(0).toInt(), billed.value(1).toLongLong());
            if (billed.value(2).toInt() == 0)
                return billedBy(QStringLiteral(" was made from "), named);
            // Cancelled, it bills nothing now, but its un-cancel bills this delivery again: the
            // way advised where that would stand.
            std::optional<QString> uncancel = QString();
            // An empty string stands for "un-cancelling would hold", which is also assumed when
            // the caller passes no setting to weigh it by. A text here means it would not hold,
            // and the advice then leaves only deleting the bill.
            if (setting)
                uncancel = StockMark::uncancelWeighed(connection, billed.value(3).toLongLong(),
                                                      *setting, error);
            if (!uncancel)
                return std::nullopt;
            return QStringLiteral("This ") + rule->name + QStringLiteral(" was made from ") + named
                   + QStringLiteral(", which is cancelled; while it is on file it stands as this ")
                   + rule->name
                   + (uncancel->isEmpty()
                          ? QStringLiteral("'s bill. To bill the goods, un-cancel ") + named
                                + QStringLiteral(", or delete it and convert this ")
                          : QStringLiteral("'s bill, and it may not stand again beside what "
                                           "counts the goods now. To bill the goods, delete it "
                                           "and convert this "))
                   + rule->name + u'.';
        }
    }

    // Everything made from the source, and from what was made from it, whatever its state: a
    // cancelled or deleted link still leads on (a deleted document's conversions pass to the
    // document it was made from). The source stands converted while any of it stands; the
    // nearest is named, the latest first.
    QSqlQuery made = connection.query(
        QStringLiteral("WITH RECURSIVE Made (TranNo, Depth) AS ("
                       "SELECT TargetTranNo, 1 FROM ConvertedDocuments WHERE SourceTranNo = ? "
                       "UNION ALL SELECT C.TargetTranNo, M.Depth + 1 FROM ConvertedDocuments AS C "
                       "JOIN Made AS M ON C.SourceTranNo = M.TranNo) "
                       "SELECT T.TranType, T.DocNo FROM Made AS M "
                       "LEFT JOIN Transactions AS T ON T.TranNo = M.TranNo AND T.Cancel = 0 "
                       "ORDER BY T.TranNo IS NULL, M.Depth, M.TranNo DESC"),
        {sourceTranNo}, &failure);
    if (!made.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    // The left join keeps a row for each link, with a null kind where the document is cancelled or
    // gone, and the sort puts those last. So the first row decides: a kind names a standing
    // document, and a null kind means that conversions are recorded but none stands, so the source
    // is free again. If 10 was made from the source and cancelled, and 11 was made from 10 and
    // stands, 11 is named. No row at all leads to the back-reference texts.
    if (made.next()) {
        if (!made.value(0).isNull())
            return refused(
                namedFrom(side, kind, made.value(0).toInt(), made.value(1).toLongLong()));
    } else {
        // A source converted before the conversions were kept, whose conversion the upgrade
        // could not tell for certain: the documents its back-references name, in the words of
        // any version, by kind and number in its company and year.
        for (const Route &route : side.routes) {
            if (route.sourceKind != kind)
                continue;
            // The header row begins with TranType, CompanyID and FYID, hence the 3: with the
            // columns D2 and text9 selected, text9 has index 1 and is value 4.
            const QString named =
                header.value(3 + columns.indexOf(quoteIdentifier(route.reference.column)))
                    .toString();
            const QString prefix =
                !route.reference.earlier.isEmpty() && named.startsWith(route.reference.earlier)
                    ? route.reference.earlier
                    : route.reference.prefix;
            if (!named.startsWith(prefix))
                continue;
            // For "O.G.P. No. 7" the rest after the prefix is "7", which gives 7. A rest that is
            // not a whole number names no document, so the route is passed over.
            const std::optional<qint64> docNo = Formats::wholeNumber(named.mid(prefix.size()));
            if (!docNo)
                continue;
            const QVariant standing = connection.scalar(
                QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ? AND DocNo = ? "
                               "AND CompanyID = ? AND FYID = ? AND Cancel = 0"),
                {route.targetKind, *docNo, header.value(1), header.value(2)}, &failure);
            // COUNT returns a row even when nothing matches, so an invalid value can only mean
            // that the query failed.
            if (!standing.isValid()) {
                setDocumentError(error, failure);
                return std::nullopt;
            }
            if (standing.toInt() > 0)
                return refused(namedFrom(side, kind, route.targetKind, *docNo));
        }
    }

    // A delivery is billed once: a standing invoice or bill of the source's chain, made from
    // another of its deliveries, or from one joined to it through a deleted document, bills it
    // where it bills the goods the source carries (not another part of one invoice or bill).
    if (!targetKind || DocKind::isOneOf(*targetKind, DocKind::Bills)) {
        // Two levels of optional: the outer one is empty when the lookup failed, the inner one
        // when no such bill exists.
        const std::optional<std::optional<BilledOnce::Billing>> billing =
            BilledOnce::billingOf(connection, sourceTranNo, 0, error);
        if (!billing)
            return std::nullopt;
        if (*billing) {
            const QString named = namedFrom(side, kind, (*billing)->kind, (*billing)->docNo);
            // A bill found but not told is refused as well, since converting could bill the same
            // goods twice; the text asks the user to compare the two documents instead.
            if ((*billing)->told)
                return billedBy(QStringLiteral(" carries the goods of "), named);
            return QStringLiteral("Whether ") + named + QStringLiteral(" bills the goods this ")
                   + rule->name + QStringLiteral(" carries cannot be told: ")
                   + BilledOnce::whyUntold()
                   + QStringLiteral(". Compare the two: where its goods are not on ") + named
                   + QStringLiteral(", type a new ")
                   + (DocKind::isOneOf(kind, DocKind::PurchaseGoodsIn) ? QStringLiteral("bill")
                                                                       : QStringLiteral("invoice"))
                   + QStringLiteral(" for them (not converted); a delivery is billed once.");
        }
    }
    return QString();
}

// No result can mean three things. A failure sets error alone, a refusal also sets
// context.refusal, and an open question about the goods also sets context.question, after which
// the caller can convert again with the answer. The commit is reached only when all the writes
// before it succeeded.
std::optional<Converted> convert(Connection &connection, qint64 sourceTranNo, int targetKind,
                                 const Routes &side, const Context &context, QString *error)
{
    const auto refused = [&context, error](const QString &refusal) -> std::optional<Converted> {
        refuse(context, error, refusal);
        return std::nullopt;
    };
    // Begun before the source is read, so the checks, the new number and the writes belong to the
    // same transaction.
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    const std::optional<Source> source = loadSource(connection, sourceTranNo, error);
    if (!source)
        return std::nullopt;
    const SourceRule *rule = side.source(source->kind);
    const QString ruled = rule ? refusal(*rule, source->posted, source->cancel) : QString();
    if (!ruled.isEmpty())
        return refused(ruled);
    const Route *found = side.find(source->kind, targetKind);
    // Tested after the source's own state, so a cancelled document is reported as cancelled even
    // when no route leads to the wanted kind.
    if (!rule || !found)
        return refused(QStringLiteral("This document cannot be converted into that kind."));
    // Read in the write's transaction, whatever the window showed when its button was pressed.
    const std::optional<QString> converted =
        convertedRefusal(connection, sourceTranNo, side, error, targetKind, &context.stockSetting);
    if (!converted)
        return std::nullopt;
    if (!converted->isEmpty())
        return refused(*converted);
    const Route &route = *found;
    // The source as stored: its save, when it comes with the conversion, is written already.
    const std::optional<StockMark::Mark> mark =
        targetMark(connection, sourceTranNo, route, context, error);
    if (!mark)
        return std::nullopt;
    if (!mark->refusal.isEmpty())
        return refused(mark->refusal);
    if (!mark->question.isEmpty()) {
        // Not a refusal: the window asks it and converts again with the answer.
        if (context.question)
            *context.question = mark->question;
        setDocumentError(error, QStringLiteral("Nothing was converted: the conversion asks first "
                                               "whether the goods move.\n")
                                    + mark->question);
        return std::nullopt;
    }
    // The next number of the company and year is a proposal: a side with its own number function
    // receives it and may return another, or no value to stop the conversion.
    std::optional<qint64> docNo =
        nextDocumentNumber(connection, route.targetKind, context.companyId, context.fyId,
                           NumberSeries::CompanyYear, error);
    if (docNo && side.number)
        docNo = side.number(connection, *source, route, *docNo, context, error);
    if (!docNo)
        return std::nullopt;
    // The order matters: linesAwaitBatches looks at invLedger, so the mark's decision must be in
    // the copy first. Otherwise a target whose goods stay out of the ledger could be marked as
    // waiting for batches.
    Context written = context;
    written.invLedger = mark->keptOut;
    written.awaitsBatches = linesAwaitBatches(connection, *source, route, written);
    const qint64 tranNo =
        route.writer
            ? route.writer(connection, *source, route, *docNo, written, error)
            : writeDocument(connection, targetRows(*source, route, *docNo, written), error);
    // A TranNo of 0 means that the target was not written. The steps after it all need that
    // number, and the first to fail ends the chain. Once keeps the source rule's convertsOnce with
    // the link itself. The stock mark is stored only for routes that can move stock.
    if (tranNo == 0
        || !connection.exec(QStringLiteral("INSERT INTO ConvertedDocuments (TargetTranNo, "
                                           "SourceTranNo, Once) VALUES (?, ?, ?)"),
                            {tranNo, sourceTranNo, rule->convertsOnce ? 1 : 0}, error)
        || !BilledOnce::keepOrigin(connection, tranNo, sourceTranNo, error)
        || (!route.carried.neverMovesStock && !StockMark::keep(connection, tranNo, *mark, error))
        || (written.awaitsBatches && !AwaitingBatches::markWaiting(connection, tranNo, error)))
        return std::nullopt;
    // Written on the source, not on the target. For a dated reference in D1 the statement sets D1
    // and D1Date, and the values are the text, today's date and then sourceTranNo, which must come
    // last to meet the WHERE.
    const BackReference named = backReference(route.reference, *docNo, context.now.date());
    QStringList assignments;
    for (const QString &column : named.columns)
        assignments << quoteIdentifier(column) + QStringLiteral(" = ?");
    if (!connection.exec(QStringLiteral("UPDATE Transactions SET ")
                             + assignments.join(QStringLiteral(", "))
                             + QStringLiteral(" WHERE TranNo = ?"),
                         named.values + QVariantList{sourceTranNo}, error)
        || !transaction.commit(error))
        return std::nullopt;
    // The last value lets the caller know that the target still waits for its batches, the case
    // awaitingBatchesMessage words.
    return Converted{tranNo, *docNo, written.awaitsBatches};
}

// Joins the save's own context with what the request asks for. refusal and question are pointers,
// so what convert() writes through them reaches the variables the request points to, which must
// still exist then. awaitsBatches is not filled here; convert() works it out.
Context Request::contextFrom(const SaveContext &save) const
{
    Context context(save, lineLocation);
    context.invLedger = invLedger;
    context.autoPost = autoPost;
    context.refusal = refusal;
    context.goodsMove = goodsMove;
    context.goodsQuestion = goodsQuestion;
    context.question = question;
    return context;
}

} // namespace meridex::DocumentConversion
