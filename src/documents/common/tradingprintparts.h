#pragma once

#include "platform/report/printheading.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;
struct ReportBand;

// What the printed sale invoice and the printed purchase bill print alike.
namespace TradingPrintParts {

// The saved document as its window shows it, the heading of the signed-in company and the
// saved lines (StockFlow columns, in grid order), read while the print-out is laid out.
struct Document
{
    QString docNo;
    QDate date;
    QString terms;
    QString partyName, address, telephone, gstNo;
    QString d1, d1Date, d2, d2Date; // printed as typed
    QString amountInWords;          // the currency name, the words and " only."
    bool cancelled = false;
    QString addTaxRate;             // the rate as typed
    double addTax = 0;
    double carriage = 0;
    double netTotal = 0;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    // Runs when the print-out ends (the window releases its print hand-over there).
    std::function<void()> onEnd;
};

// "%" for a tax by percentage, "/Unit" for a tax per unit, nothing for a line without one.
QString rateKind(const QVariant &percent);

// "Totals  " and the currency symbol (TLbl) and the sums of line columns, each in its box.
struct Sum
{
    QString name;
    QString column;
    QRect rect;
};
void addLineTotals(ReportBand &band, const QRect &caption, const QList<Sum> &sums,
                   const PrintHeading &heading);

// The advance tax, carriage and net total lines under the totals: captions TLbl9, TLbl3 and
// TLbl4 with the currency symbol, amounts T9, T3 and T4 ("#,##0.00; (#,##0.00)"), a line every
// 288 twips from top.
struct AmountsPlace
{
    int top = 0;
    QRect caption;   // of the first line
    QRect value;     // of the first line
    QColor backColor; // invalid: none
};
void addAmounts(ReportBand &band, const AmountsPlace &place, const Document &document);

// The cancelled banner (CLbl, "CANCELLED"), shown only on a cancelled document.
ReportControl &addCancelledBanner(ReportBand &band, const QRect &rect, qreal points,
                                  const Document &document);

} // namespace TradingPrintParts
} // namespace meridex
