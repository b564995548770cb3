#pragma once

#include "documents/common/lineamounts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace meridex {

class Connection;
struct DocumentHeader;
struct LineSet;

// The rows that sale invoices and purchase bills write from their item grids and totals:
// stock lines, the voucher's account lines and the narration they share.

// Which way a document's stock lines move stock: purchases bring it in (StockIn), sales take
// it out (StockOut).
enum class StockDirection { In, Out };

// The StockFlow column that holds a line's total quantity for the direction.
QString totalQuantityField(StockDirection direction);

// One row of an item grid. A row whose item code is null never received an item: it is blank
// and dropped at the save.
struct TradingLine
{
    QVariant flowId; // the stored line's key; null for a line not stored yet
    QVariant itemCode;
    QVariant itemName;
    QVariant productSerials;
    QVariant batchNo;
    QVariant expiry;  // ISO date text
    ItemLine amounts; // quantity, bonus, rate, discount, taxes and totals
    QVariant unit;
    QVariant packing;

    bool isBlank() const { return itemCode.isNull(); }
    // Reads a grid row by its StockFlow field names (FlowId, ItemCode, ... Packing), the total
    // quantity from the direction's column (StockOut unless said, as ItemLine::read).
    static TradingLine read(const std::function<QVariant(const QString &)> &get,
                            StockDirection direction = StockDirection::Out);
};

// The lines a save keeps, in grid order: blank rows dropped, and each line's total quantity
// made quantity + bonus (the quantity that moves).
QList<TradingLine> keptLines(const QList<TradingLine> &lines);

// The line amounts of the rows, for the totals.
QList<ItemLine> lineAmounts(const QList<TradingLine> &lines);

// The narration of a trading voucher: per kept line "(" name " - " total quantity and unit
// " @Rs." rate " =Rs." value excl. tax, then with taxes " +S.Tax Rs." both taxes " =Rs." value
// incl. tax, and ") ", numbers in their plain form (12, 12.5).
QString lineNarration(const QList<TradingLine> &keptLines, bool withTaxes = true);

// The StockFlow columns a trading document writes for its lines (after TranNo and FlowId), in
// order, the total quantity in the direction's column.
const QStringList &stockLineColumns(StockDirection direction);

// The StockFlow lines of a save: kept lines renumbered 1..n (Serial) at the document's
// location, the total quantity in the direction's column; stored lines keep their FlowId and
// stored lines no longer among them are deleted.
LineSet stockLineSet(const QList<TradingLine> &keptLines, int locationId, StockDirection direction);

// The totals columns of a trading document's header: Numeric1 (advance tax rate), Discount,
// Tax1 (sales tax), Tax2 (excise duty), AdditionalTax, Carriage, TrAmount (net total),
// Received, Balance and WordsAmt (the net total in words and " only.", 0 when negative).
void setHeaderTotals(DocumentHeader &header, const InvoiceTotals &totals);

// One account line of a voucher; exactly one of debit and credit is set.
struct AccountLine
{
    qint64 accCode = 0;
    QString accName;
    QString desc;
    std::optional<double> debit;
    std::optional<double> credit;
};

AccountLine debitLine(qint64 code, const QString &name, const QString &desc, double amount);
AccountLine creditLine(qint64 code, const QString &name, const QString &desc, double amount);

// Debit and credit sums of a voucher's lines.
struct VoucherSums
{
    double debits = 0;
    double credits = 0;
    bool balanced() const; // equal to the cent
};
VoucherSums voucherSums(const QList<AccountLine> &lines);
// Every debit and credit of the lines, in line order.
QList<double> voucherAmounts(const QList<AccountLine> &lines);

// The "Cannot Save" message for a voucher whose sums differ, naming the first cause among the
// totals: a negative sales tax, excise duty or advance tax total, a negative net total, or a
// document discount. document names the kind in the text ("invoice", "bill").
QString unbalancedVoucherMessage(const VoucherSums &sums, const InvoiceTotals &totals,
                                 const QString &document);

// The SubTransactions lines of a save, written anew in the given order.
LineSet accountLineSet(const QList<AccountLine> &lines);

// The one open item of an invoice (AgingDr) or bill (AgingCr, with the vendor's invoice
// number), by which receipts and payments settle it.
struct OpenItemRow
{
    bool payables = false; // a bill: AgingCr
    qint64 docNo = 0;
    QString vendorInvNo; // payables only
    QDate date;
    qint64 partyCode = 0;
    int kind = 0;
    double amount = 0; // the net total
    // TrAmountExTax: the base of the sales tax that settlements withhold (the sales tax of a
    // document with tax; the net total of one without)
    double amountExTax = 0;
    double paid = 0; // received or paid at once
    int fyId = 0;
    int companyId = 0;

    // A return's settlement row against the invoice or bill it returns, in place of an open
    // item of its own: the key above (number, date, party, vendor invoice number) is the
    // returned document's; the row carries no amount (TrAmount and TrAmountExTax 0), the
    // return's own number and date (DocNo2, TranDate2), the net total returned (Return), the
    // cash paid or received back as a negative payment (Payment) and the balance it settles
    // (TotPayment: the net total less that cash).
    struct ReturnSettlement
    {
        qint64 docNo = 0;
        QDate date;
        double netTotal = 0;
        double paidBack = 0;
        double balance = 0;
    };
    std::optional<ReturnSettlement> returnSettlement;
};

// The open-item rows of a save, written anew: the one row (an open item, or a return's
// settlement row), or none for a cancelled document (which removes the row an earlier save
// wrote).
LineSet openItemLineSet(const OpenItemRow &row, bool cancelled);

// Settlement rows that other documents (receipts, payments, returns) keep against an open
// item: rows of its number, date, party (and for a bill its vendor invoice number) in its year
// and company, under another document that is not cancelled and is not itself an invoice or
// bill of that side (opening balances included). tranNo is the invoice's or bill's own
// document. nullopt on a database error (*error set then).
std::optional<int> settlementCount(const Connection &connection, const OpenItemRow &item,
                                   qint64 tranNo, QString *error = nullptr);

// Those settlement rows counted, and the balance they take from the item (sum of TotPayment).
struct Settlements
{
    int count = 0;
    double amount = 0;
};
std::optional<Settlements> settlementsAgainst(const Connection &connection, const OpenItemRow &item,
                                              qint64 tranNo, QString *error = nullptr);

// A stored amount (4 places) or null.
QVariant storedAmount(const std::optional<double> &value);

} // namespace meridex
