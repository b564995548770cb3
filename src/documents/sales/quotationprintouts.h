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

// The printed quotation without sales-tax columns (`Quotation`): the company heading (or blank
// space over the company's letterhead), the customer and document blocks, the lines with
// quantity, bonus, unit, rate and amount, the total of the amounts, the amount in words, the
// terms and conditions and the signature line.
namespace QuotationPrintOuts {

// The saved quotation as its window shows it after the save, and the saved lines (StockFlow
// columns serial, itemname, Batchno, Expiry, Packs, PackPcs, Unit, rate, itemvalue).
struct Quotation
{
    QString docNo;
    QDate date;
    QString terms;       // terms of payment
    QString validTill;
    QString subject;
    QString partyName, contact, address, telephone;
    QString amountInWords; // the window's caption: currency name, words of the total incl. tax
    QString conditions;
    bool cancelled = false;
    int layout = 2;        // the company's quotation format (Parent.QuoteType)
    int letterheadTopMargin = 1440; // twips, formats 11 and 12

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    std::function<void()> onEnd;
};

// Whether a format prints on the company's own letterhead (11, 12): no heading, the page's top
// margin the letterhead's.
bool onLetterhead(int layout);

std::unique_ptr<Report> QuotationWithoutTax(const Quotation &quotation);

} // namespace QuotationPrintOuts
} // namespace meridex
