#pragma once

#include "platform/report/printheading.h"

#include <QDate>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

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
    QString terms; // terms of payment
    QString validTill;
    QString subject;
    QString partyName, contact, address, telephone;
    QString amountInWords; // the window's caption: currency name, words of the total incl. tax
    QString conditions;
    bool cancelled = false;
    int layout = 2;                 // the company's quotation format (Session::QuoteType)
    int letterheadTopMargin = 1440; // twips, formats 11 and 12

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    std::function<void()> onEnd;
};

// Whether a format prints on the company's own letterhead (11, 12): no heading, the page's top
// margin the letterhead's.
bool onLetterhead(int layout);

std::unique_ptr<Report> QuotationWithoutTax(const Quotation &quotation);

// The printed order layout with sales-tax columns: the company heading (or blank space over
// the letterhead), an optional number-and-date line with a title beside it, a customer box and
// a document box of captioned values, the cancelled banner, an optional subject line, the
// lines with their sales tax and their totals, the amount in words, optional terms and
// conditions, the signature line and "Prepared By: ". The printed sale order and the printed
// quotation with tax columns (Quotation0) are configurations of it: each fills a TaxLayout.
struct TaxLayout
{
    struct Entry
    {
        QString captionName, caption; // the caption's control and text
        QString valueName, value;     // the value's control and text
        int lines = 1;                // rows of height the value takes (it grows beyond)
    };
    QString reportTitle; // the preview's caption
    QString title;       // VLabel beside the number line; empty: no number line
    QString docNo;
    QDate date;
    QList<Entry> leftBox, rightBox;
    std::optional<QString> subject;    // SubjLbl under the boxes; unset: none
    std::optional<QString> conditions; // TermsLbl in the footer; unset: none
    QString amountInWords;
    bool cancelled = false;
    bool onLetterhead = false;
    int letterheadTopMargin = 1440;
    int pageHeaderHeight = 5055;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    std::function<void()> onEnd;
};
std::unique_ptr<Report> printWithTaxColumns(const TaxLayout &layout);
// The tax-columns layout of a printed document with what every such document carries: the
// preview's caption, number, date, amount in words, the cancel mark, the heading and the lines.
// The kind adds its boxes and lines.
TaxLayout taxLayoutOf(const Quotation &document, const QString &reportTitle);

// Quotation0: the quotation in the tax-columns layout (formats 1 and 11).
TaxLayout quotationTaxLayout(const Quotation &quotation);
std::unique_ptr<Report> QuotationWithTax(const Quotation &quotation);

// The print-out a quotation format prints: Quotation0 for 1 and 11, Quotation for 2 and 12,
// nothing for any other format.
std::unique_ptr<Report> forLayout(const Quotation &quotation);
// Whether a format prints the quotation without tax columns (2, 12), whose total is the sum of
// the values excluding tax.
bool printsWithoutTax(int layout);

} // namespace QuotationPrintOuts
} // namespace meridex
