#pragma once

#include "platform/report/printheading.h"

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;

// The printed purchase order (`PurchaseOrder`): the company heading with its logo, or blank
// space over the company's own letterhead, by the company's purchase order format (POType 2:
// letterhead, the page's top margin POTM); "PURCHASE ORDER" with its number and date, the
// vendor box (name, address, telephone) and the terms box (terms of payment, delivery date),
// "CANCELLED" on a cancelled order, the lines (serial, particulars, quantity, bonus, unit, rate,
// amount: the gross amount, no taxes), the total of the amounts after "Total  " and the
// currency symbol, the amount in words, the terms and conditions, the signature line and
// "Prepared By: ".
namespace PurchaseOrderPrintOut {

// The saved order as its window shows it after the save, and its saved lines (StockFlow
// columns Serial, ItemName, Packs, PackPcs, Unit, Rate, GrossAmt).
struct Order
{
    QString docNo;
    QDate date;
    QString terms; // terms of payment
    QString deliveryDate;
    QString partyName, address, telephone;
    QString amountInWords; // the window's caption
    QString conditions;
    bool cancelled = false;
    int layout = 1;                 // the company's purchase order format (Session::POType)
    int letterheadTopMargin = 1440; // twips, on the letterhead (Session::POTM)

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    std::function<void()> onEnd;
};

// Whether a format prints on the company's own letterhead (2): no heading, the top margin the
// letterhead's.
bool onLetterhead(int layout);

std::unique_ptr<Report> PurchaseOrder(const Order &order);

} // namespace PurchaseOrderPrintOut
} // namespace meridex
