#pragma once

#include "domain/countingrules.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace meridex {
class Connection;
}

// The business years the account report tests read: a year from 1 July 2023 added to a fresh
// data file, with its own opening and closing-stock documents, a customer, a supplier and two
// items, and the documents each test case describes.
namespace meridex::AccountsTestData {

inline constexpr int Year = 2;
inline constexpr qint64 Cash = 10001001;
inline constexpr qint64 Customer = 12001002; // "C"
inline constexpr qint64 Supplier = 21001002; // "S"
inline constexpr qint64 Capital = 32001001;
inline constexpr qint64 Sales = 40001001;
inline constexpr qint64 Purchases = 50001002;
inline constexpr qint64 Carriage = 60001001;
inline constexpr qint64 ClosingInventory = 13001001;
inline constexpr qint64 ClosingInventoryCost = 50001006;
inline const QString ItemA = QStringLiteral("A01001001");
inline const QString ServiceItem = QStringLiteral("SRV0001");

inline const CountingRules::Scope Scope{Year, 1};

QDate day(int julyDay); // a day of July 2023

// One account line: a debit or a credit; the other side stays empty (NULL). A line may carry
// 0.00 on its side.
struct Line
{
    qint64 account = 0;
    std::optional<double> debit;
    std::optional<double> credit;
};
Line dr(qint64 account, double amount);
Line cr(qint64 account, double amount);

struct Stock
{
    QString item;
    double in = 0;
    double out = 0;
    double value = 0; // ItemValue
};

struct Document
{
    int kind = 41;
    QDate date;
    QList<Line> lines;
    QList<Stock> stock = {};
    bool posted = true;
    bool cancelled = false;
    int company = 1;
    bool invLedger = false;
    int year = Year; // FYID
};

// Adds the year 2023-24 (FYID Year, 1 Jul 2023 to 30 Jun 2024) with its year documents, the
// customer, the supplier, item A (weighted average) and a service item (manual cost 5).
void addYear(Connection &connection);

// Writes a document; returns its TranNo.
qint64 add(Connection &connection, const Document &document);
// The year's opening document of company 1, dated 1 July, given these lines.
qint64 addOpening(Connection &connection, const QList<Line> &lines);
// Writes a document's account lines anew (as a save does), so they take new serials.
void resave(Connection &connection, qint64 tranNo);

// The ledger year of customer C: opening Dr 500 (1 Jul), sale invoice Dr 300 (5 Jul), cash
// receipt Cr 200 (12 Jul), journal voucher Cr 900 (12 Jul, saved after the receipt), an unposted
// invoice Dr 1,000, a cancelled receipt Cr 50, company 2's line and a receipt of 31 Jul that
// writes C a 0.00 line.
struct LedgerYear
{
    qint64 opening = 0;
    qint64 invoice = 0;
    qint64 receipt = 0;
    qint64 journal = 0;
    qint64 unposted = 0;
    qint64 cancelled = 0;
    qint64 zeroReceipt = 0;
};
LedgerYear addLedgerYear(Connection &connection);

// The trading month: opening cash 1,000 against capital (1 Jul), purchase of 10 A for 600
// (10 Jul), sale of 4 A and a service for 400 (20 Jul), C pays 300 in cash (22 Jul), S is paid
// 500 in cash (23 Jul), a journal of 50 carriage against cash (24 Jul), an unposted sale, a
// cancelled receipt and a challan of A that moves no stock.
void addTradingMonth(Connection &connection);

} // namespace meridex::AccountsTestData
