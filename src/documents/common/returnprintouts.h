#pragma once

#include "documents/common/tradingprintparts.h"

#include <memory>

namespace meridex {

class Report;

// The printed notes of the returns: `SReturn` ("CREDIT NOTE", from the customer, with the
// returned sale invoice's number and date) and `PReturn` ("DEBIT NOTE", to the vendor, with the
// returned purchase bill's number and date and the vendor's own invoice number and date). Both
// print the company heading, the lines with their sales tax, the totals, the amount in words and
// the name of the user who prepared them.
namespace ReturnPrintOuts {

// The saved note as its window shows it: the common part (the party, the references printed
// as given: d1/d1Date the returned invoice's number and date on a credit note, the vendor's
// invoice number and date on a debit note, d2/d2Date the returned bill's), and the remarks.
struct Note : TradingPrintParts::Document
{
    QString remarks;
};

std::unique_ptr<Report> SReturn(const Note &note);
std::unique_ptr<Report> PReturn(const Note &note);

// A date as the notes print it ("dd-mm-yyyy") from the stored or typed text
// (ReturnNote::dateOfText); text that is no date is printed as it stands.
QString printedDate(const QString &text);

} // namespace ReturnPrintOuts
} // namespace meridex
