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
    QString addTaxRate; // the rate as typed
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
    QRect caption;    // of the first line
    QRect value;      // of the first line
    QColor backColor; // invalid: none
};
void addAmounts(ReportBand &band, const AmountsPlace &place, const Document &document);

// The cancelled banner (CLbl, "CANCELLED"), shown only on a cancelled document.
ReportControl &addCancelledBanner(ReportBand &band, const QRect &rect, qreal points,
                                  const Document &document);

// The pieces of the printed invoices' and notes' pages: a 9-point italic caption, a 9-point
// bold value that grows downwards, a grey bar (45 twips high) and rule across width from the
// left edge, and a grey frame.
ReportControl &caption(ReportBand &band, const QString &name, const QRect &rect,
                       const QString &text);
ReportControl &value(ReportBand &band, const QString &name, const QRect &rect,
                     const QString &text = {});
void bar(ReportBand &band, const QString &name, int top, int width);
void rule(ReportBand &band, const QString &name, int top, int width);
// A 9-point upright caption and beside it its 9-point bold value, the value growing downwards
// (the quotations' and orders' party and document boxes).
void captioned(ReportBand &band, const QString &captionName, const QString &captionText,
               const QString &valueName, const QString &value, const QRect &captionRect,
               const QRect &valueRect);
void frame(ReportBand &band, const QString &name, const QRect &rect);

// A column heading (bold on light grey) and a line field (at 144 twips in the detail band).
struct ColumnHeading
{
    const char *name;
    QRect rect;
    const char *caption;
    Alignment alignment;
};
void addHeadings(ReportBand &band, const QList<ColumnHeading> &headings);
struct LineColumn
{
    const char *field; // also the control's name
    int left;
    int width;
    QString format;
    Alignment alignment;
    bool canGrow;
};
// The tax kind's field shows "%" or "/Unit" (rateKind).
void addLineFields(ReportBand &detail, const QList<LineColumn> &columns);

// The lines with their sales tax: the column heads from top (Particulars, Batch, Expiry,
// Quantity, Bonus, Rate, Amount Excl. Tax, the G.S.T. rate and amount, Amount Incl. Tax), a
// detail row per line, and in the report footer the totals of the value excluding tax, the
// sales tax and the value including tax ("Totals  " and the currency symbol).
void addTaxLines(Report &report, int top, const PrintHeading &heading);

} // namespace TradingPrintParts
} // namespace meridex
