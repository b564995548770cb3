#pragma once

#include "documents/common/lineamounts.h"
#include "documents/common/tradinglines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace meridex {

class Connection;

struct DocumentHeader;
struct DocumentRows;
struct SaveContext;

// Which side of trade a document stands on. A sale invoice credits its income account, debits
// the customer and keeps its open item in AgingDr; a purchase bill debits its purchase account,
// credits the vendor and keeps its open item in AgingCr.
enum class TradeSide { Sale, Purchase };

// How messages name the document: "invoice" or "bill".
QString documentWord(TradeSide side);

// What the documents with a party share as their windows hold them: the trading documents
// below, the quotations, the sale and purchase orders (each kind names its party's code and
// name itself).
struct PartyDocumentValues
{
    std::optional<qint64> tranNo; // the stored document; unset for a new one
    qint64 docNo = 0;
    QDate date;
    QString terms;                          // Nature
    QString address, telephone, gstNo, ntn; // text2 .. text5
    QString remarks;                        // Desc
    qint64 empId = 0;                       // 0: no employee
    int locationId = 0;
    bool cancel = false;
    QList<TradingLine> lines;
};

// The header columns of a document of kind that follow from the shared values: number, date,
// terms, employee, remarks, the party's address, telephone and registrations, the location
// (from and to) and the cancel mark.
void fillPartyHeader(DocumentHeader &header, const PartyDocumentValues &values, int kind);

// The rows of a document that never posts (a quotation, a sale or purchase order): the header
// of kind with the shared values, the party as typed (PartyCode and PartyCode2) and named
// (text1), the amount and its words, posted, InvLedger 1, audit columns stamped (an edit keeps
// the creator and keptOnUpdate), and the kept lines numbered 1..n at the document's location
// in the stock column of direction (stored lines keep their FlowId, lines no longer in the grid
// are deleted). No account lines and no open item. The caller adds the header columns of its
// own kind.
DocumentRows orderRows(const PartyDocumentValues &values, const QString &partyCode,
                       const QString &partyName, int kind, double amount, StockDirection direction,
                       const QStringList &keptOnUpdate, const SaveContext &context);

// The values a sale invoice and a purchase bill share, as their windows hold them. Amounts are
// the typed ones; the totals follow from the lines (DocumentTotals).
struct TradingValues : PartyDocumentValues
{
    InvoiceAmountsTyped typed; // walkInCustomer is taken from the party
    bool posted = false;

    // The lines that are saved, in grid order.
    QList<TradingLine> keptLines() const;
    // The totals, the party being the side's cash party (walk-in customer, cash vendor) or not.
    InvoiceTotals totalsFor(bool cashParty) const;
};

struct AccountRef
{
    qint64 code = 0;
    QString name;
};

// The lines a trading voucher may hold; each is written only when its amount calls for it.
enum class VoucherLine {
    Cash,        // cash with the amount received or paid
    PartyNet,    // the party's net total, while a balance is left
    PartyAmount, // the party's entry of the amount received or paid, while both are left
    Account,     // the document's income or purchase account
    SalesTax,
    ExciseDuty,
    AdvanceTax,
    Carriage,
};

// The writing order of a side's voucher with sales tax: the settlement lines first on a sale
// (cash, net total, amount), last on a purchase (amount, cash, net total).
QList<VoucherLine> taxVoucherOrder(TradeSide side);

// The accounts a side books its advance income tax and its carriage on: a sale 22001001 and
// 60001001 (outwards), a purchase 14001001 and 50001004 (inwards).
AccountRef advanceTaxAccount(TradeSide side);
AccountRef carriageAccount(TradeSide side);

// A trading document under neutral names, as the shared voucher and row builders read it:
// what the side's own values call by their own names.
struct TradingDocument
{
    TradingDocument(const TradingValues &values, const InvoiceTotals &totals, TradeSide side,
                    int kind)
        : values(values), totals(totals), side(side), kind(kind), order(taxVoucherOrder(side))
    {
    }

    const TradingValues &values;
    InvoiceTotals totals;
    TradeSide side;
    int kind;
    AccountRef account;                // PartyCode: the income or purchase account
    AccountRef party;                  // PartyCode2 and text1: the customer or vendor
    std::array<QString, 4> references; // D1, D1Date, D2, D2Date
    std::array<QString, 12> text;      // text1 .. text12 beyond the party's (slots 6 to 12)
    QString vendorInvNo;               // a bill's open item: the vendor's invoice number
    QString cashNarration;             // the cash line's description
    AccountRef advanceTax;             // the side's advance income tax account
    AccountRef carriage;               // the side's carriage account
    // A document with sales tax (kinds 31, 21) books its taxes on lines of their own and its
    // narration names them; one without (kinds 32, 22) books the lines' whole value less the
    // document discount on its account, names no tax, and its open item's TrAmountExTax is the
    // net total.
    bool taxLines = true;
    QList<VoucherLine> order; // the voucher's writing order
    // An invoice a conversion writes carries its source's line summary (each line with its
    // taxes and total, as the source holds them): every account line is narrated by it, the
    // party's debit of the net total and the account's credit are written even at 0.00, and
    // its open item's TrAmountExTax is the lines' sales tax (0 without). Its totals are on
    // credit whatever the party (nothing received).
    std::optional<QString> convertedLines;

    // A return (credit or debit note) of a document of the side: its stock lines move the
    // other way, its voucher is the mirror of the side's (the value lines on the settlement
    // lines' side and the other way round, in the other side's order, the account taking the
    // value excluding tax), and it writes a settlement row against the returned document
    // (number and date here; a bill's vendor invoice number in vendorInvNo) instead of an open
    // item.
    struct Returned
    {
        qint64 docNo = 0;
        QDate date;
    };
    std::optional<Returned> returned;
};

// The trading voucher in the document's order (a return's: see TradingDocument::returned). The
// value lines (the document's account; sales tax, excise duty and advance tax when above zero;
// carriage) stand on the side's value side: credit for a sale, debit for a purchase; a negative
// carriage goes to the other side. The account takes the value excluding tax, a bill's less its
// discount, on a document with tax lines, and the value including tax less the discount on one
// without. The settlement lines are cash with the amount received or paid, the party's net total
// while a balance is left, and the party's entry of the amount received or paid while both are
// left.
QList<AccountLine> tradingVoucher(const TradingDocument &document);

// Why the voucher would not balance, as the "Cannot Save" message; empty when its debits equal
// its credits to the cent. A voucher amount or total beyond the limit is refused first, as
// such (DocumentChecks::withinLimit).
QString tradingVoucherRefusal(const TradingDocument &document);

// The open item's key: number, date and party in the year and company, and for a bill the
// vendor's invoice number, in the side's table.
OpenItemRow openItemKey(TradeSide side, qint64 docNo, const QString &vendorInvNo, const QDate &date,
                        qint64 partyCode, int fyId, int companyId);

// Every row the save writes, as plain data for writeDocument(): the 47 header columns (the
// audit columns stamped from context; an edit keeps the creator), the kept lines renumbered
// 1..n at the document's location in the side's stock column (stored lines keep their FlowId,
// lines no longer in the grid are deleted), the voucher rewritten, and the open item rewritten
// unless the document is cancelled.
DocumentRows tradingRows(const TradingDocument &document, const SaveContext &context);

// A company's stored default text of a kind of document (column of Companies: the invoice
// footer, the quotation's terms and conditions). nullopt with *error when it cannot be read:
// never an empty text.
std::optional<QString> companyDefaultText(const Connection &connection, const QString &column,
                                          qint64 companyId, QString *error = nullptr);

} // namespace meridex
