#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace meridex {
class Connection;
}

// Saved documents of every kind a document window shows, made through each kind's core entry
// (checked, then saved) as its window would: one table from the kind to its maker, so that a
// test that runs over every document window needs one row here for a new kind.
namespace meridex::DocumentMakers {

// The masters every maker draws on, added to a fresh data file: a customer, a vendor, a bank
// account, a second stock location and an item.
inline constexpr qint64 Customer = 12001002;
inline constexpr qint64 Vendor = 21001002;
inline constexpr qint64 Bank = 11001001;
inline constexpr int OtherLocation = 2;
inline const char ItemCode[] = "MED010001";
bool addMasters(Connection &connection, QString *error);

// Where a document is made: the signed-in year (its key and bounds), company and user, the
// document's date, and the company's stock-movement setting as stored (StockMovementFlags::
// fromStored; 0 moves stock at every kind), which the maker hands the core as the kind's window
// does.
struct Where
{
    int fyId = 0;
    QDate fyStart, fyEnd;
    int companyId = 0;
    int userId = 1;
    QDate date;
    int stockMovement = 0;
};

// Whether the table has a maker for the kind.
bool hasMaker(int kind);

// The figures of the document's lines: the maker's usual ones; every quantity, bonus and amount
// 0; or no quantity and every amount 0.0049 (the rate of an item line, a voucher's amounts),
// which comes to 0.00.
enum class Figures { Usual, Zero, FractionOfCent };

// A new posted document of kind with desc as its description (remarks), under the kind's next
// number; returns its TranNo, or 0 with *error naming the refusal ("refused: " and the check's
// message) or the failure (or that the kind has no maker). A kind that settles or returns
// another document makes that one first, with its usual figures.
qint64 make(Connection &connection, int kind, const Where &where, const QString &desc,
            QString *error, Figures figures = Figures::Usual);

} // namespace meridex::DocumentMakers
