/*
 * Builds the search for cash and bank vouchers from a kind's constants: the query, the fields a
 * user can search by and the result columns. The result columns name aliases of the select list,
 * so a new column needs an entry in both. openCashBankSearch() puts the description into a
 * DocumentSearch that has no voucher window behind it, and WindowByName then carries the choice to
 * the right window.
 */
#include "documents/cashbank/cashbanksearch.h"

#include "documents/common/cashbankkind.h"
#include "shell/documenthandover.h"
#include "shell/parent.h"

namespace meridex {

namespace {

// The hand-over of a search window opened on its own: the chosen voucher opens in the kind's
// window, which is opened first when it is not open (its load takes the hand-over itself).
class WindowByName : public QObject, public DocumentHandOver
{
public:
    WindowByName(const QString &name, QObject *parent) : QObject(parent), mName(name) {}

    // A window that is open and takes hand-overs is asked directly. When childWindow() gives null
    // the cast gives null too, and the window is opened instead; the answer is then whether LOpen
    // is false afterwards.
    bool EditingRecord() override
    {
        Parent *parent = Parent::instance();
        if (auto *open = dynamic_cast<DocumentHandOver *>(parent->childWindow(mName)))
            return open->EditingRecord();
        parent->openWindow(mName);
        return !parent->LOpen;
    }

private:
    QString mName;
};

} // namespace

SearchDescriptor cashBankSearch(const CashBankKind &kind)
{
    using Kind = SearchField::Kind;
    SearchDescriptor d;
    d.kind = kind.kind;
    d.caption = QString::fromLatin1(kind.searchCaption);
    d.heading = QString::fromLatin1(kind.caption);
    d.viewRight = kind.browseRight;
    // "Desc" is quoted because it is an SQL keyword. The literal ends in a comma and a space so
    // that the audit columns can be joined on directly.
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.Text1 AS Text1, Transactions.Text2 AS Text2, Transactions.D1 "
            "AS "
            "D1, Transactions.D1Date AS D1Date, Transactions.Text4 AS Text4, Transactions.\"Desc\" "
            "AS "
            "\"Desc\", Transactions.Received AS Received, Transactions.Carriage AS Carriage, "
            "Transactions.Tax1 AS Tax1, Transactions.Tax2 AS Tax2, Transactions.Discount AS "
            "Discount, "
            "Transactions.AdditionalTax AS AdditionalTax, Transactions.TrAmount AS TrAmount, "
            "Employees.EmpName AS EmpName, ")
        + SearchDescriptor::auditColumns();
    d.joins = SearchDescriptor::standardJoins();

    const QString party = kind.partyWord();
    const QString amount =
        kind.receipt ? QStringLiteral("Amount Received") : QStringLiteral("Amount Paid");
    d.fields = {
        {QStringLiteral("Serial No."), Kind::Number, QStringLiteral("Transactions.DocNo"),
         QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), Kind::Date, QStringLiteral("Transactions.TranDate"), {}},
        {(kind.receipt ? QStringLiteral("Customer") : QStringLiteral("Vendor"))
             + QStringLiteral(" Name"),
         Kind::Contains, QStringLiteral("Transactions.Text1"),
         QStringLiteral("Give ") + party + QStringLiteral(" name to find.")},
        {kind.bank ? QStringLiteral("Bank") : QStringLiteral("Cash Account"), Kind::Contains,
         QStringLiteral("Transactions.Text2"), QStringLiteral("Give cash or bank name to find.")},
    };
    // The cash kinds write no cheque data to the header, so they get no cheque field.
    if (kind.bank)
        d.fields.append({QStringLiteral("Cheque No."), Kind::Contains,
                         QStringLiteral("Transactions.D1"),
                         QStringLiteral("Give cheque no. to find.")});
    d.fields += {
        {QStringLiteral("With-holding Tax"), Kind::Amount, QStringLiteral("Transactions.Carriage"),
         QStringLiteral("Give with-holding tax amount to find.")},
        {QStringLiteral("Sales Tax"), Kind::Amount, QStringLiteral("Transactions.Tax1"),
         QStringLiteral("Give sales tax amount to find.")},
        {QStringLiteral("Discount"), Kind::Amount, QStringLiteral("Transactions.Discount"),
         QStringLiteral("Give discount amount to find.")},
        {amount, Kind::Amount, QStringLiteral("Transactions.Received"),
         QStringLiteral("Give ") + amount.toLower() + QStringLiteral(" to find.")},
    };

    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    int c = 0;
    // Captions are taken from searchColumns strictly by position. Braced lists are evaluated from
    // left to right, so each next() yields the following caption: a bank kind uses 4 + 2 + 6 + 2 =
    // 14 of them, a cash kind 12, without the two for the cheque.
    auto next = [&] { return QString::fromLatin1(kind.searchColumns[c++]); };
    d.columns = {
        {next(), QStringLiteral("DocNo"), {}, {}, centre, 1000},
        {next(), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yyyy"), {}, centre, 1100},
        {next(), QStringLiteral("Text1"), {}, {}, left, 2200},
        {next(), QStringLiteral("Text2"), {}, {}, left, 1800}};
    if (kind.bank) {
        d.columns.append({next(), QStringLiteral("D1"), {}, {}, left, 1100});
        d.columns.append({next(), QStringLiteral("D1Date"), {}, {}, left, 1000});
    }
    // As the voucher's header() fills them, Carriage is the with-holding tax, Tax2 the flood tax,
    // Tax1 the sales tax and AdditionalTax the advance adjusted. The order here must match the
    // captions.
    for (const char *field : {"Carriage", "Tax2", "Tax1", "AdditionalTax", "Discount", "Received"})
        d.columns.append({next(), QString::fromLatin1(field), money, {}, right, 1000});
    d.columns.append(SearchDescriptor::postedColumn(next(), 800));
    d.columns.append(SearchDescriptor::statusColumn(next(), 900));
    return d;
}

QWidget *openCashBankSearch(int kind)
{
    const CashBankKind &k = cashBankKind(kind);
    // The hand-over has to exist before the search that takes it, so it starts without a parent;
    // making it a child of the search then ties its lifetime to that window. The search itself
    // passes to the caller without a parent.
    auto *handOver = new WindowByName(QString::fromLatin1(k.window), nullptr);
    auto *search = new DocumentSearch(cashBankSearch(k), handOver);
    handOver->setParent(search);
    return search;
}

} // namespace meridex
