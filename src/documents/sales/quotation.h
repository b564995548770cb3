#pragma once

#include "documents/common/tradinglines.h"
#include "documents/sales/saleconversion.h"
#include "domain/documententry.h"
#include "domain/documentkinds.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The core entry of the customer quotations (kind 91; documententry.h): check, save,
// deleteRefusal and remove. A quotation never posts: it writes its header and item lines only,
// is always stored posted, and its lines never count in stock (InvLedger 1). Quotations calls
// it with the quotation on screen; the tests call it.
namespace Quotation {

constexpr int Kind = DocKind::Quotation;

// The back-reference columns a conversion writes onto the quotation, which re-saving it keeps:
// text9 the sale order, text10 the delivery challan, text11 the invoice of either kind.
const QStringList &backReferenceColumns();

// The quotation on screen.
struct Values
{
    std::optional<qint64> tranNo; // the stored quotation; unset for a new one
    qint64 docNo = 0;
    QDate date;
    QString validTill;   // D1Date, free text
    QString terms;       // Nature: terms of payment
    QString subject;     // D1
    QString conditions;  // text8: terms and conditions
    QString remarks;     // Desc
    qint64 empId = 0;    // 0: no employee
    bool cancel = false;
    QString customerCode; // PartyCode and PartyCode2 as typed (may be empty)
    QString customerName, address, telephone, gstNo, ntn, contact; // text1 .. text6
    int locationId = 0;  // the signed-in default location
    QList<TradingLine> lines;

    // The column sums of the lines (TExc, GST, SED, TInc ...).
    LineTotals totals() const;
};

// The checks in their one order, stopping at the first refusal: number numeric, number free
// among the year's quotations of the company (the refusal focuses the number box), date in the
// year, a customer name, the employee. A read that fails refuses with its error.
SaveCheck check(const Connection &connection, Values &quotation, const DocumentInputs &inputs);

// The narration of the saved lines, as the converted invoices' account lines carry it: per
// kept line "(" name " - " quantity and unit " @Rs." rate " =Rs." value " +S.Tax Rs." taxes
// " =Rs." value incl. tax ") ".
QString lineSummary(const Values &quotation);

// Every row the save writes: the 47 header columns (amount the total including tax and its
// words, posted, InvLedger 1; an edit keeps the creator and the back-references) and the kept
// lines numbered 1..n at the quotation's location (stored lines keep their FlowId, lines no
// longer in the grid are deleted). No account lines and no open item.
DocumentRows rows(const Values &quotation, const SaveContext &context);

// The refusal at the Convert buttons, titled "Cannot Save": a cancelled quotation, then a
// conversion dated today outside the signed-in year (the new document would fall outside it),
// with the save's date messages. Empty: the quotation may be converted.
QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd);

struct Saved : SavedDocument
{
    std::optional<SaleConversion::Converted> converted; // the conversion saved with it
};

// Writes the quotation in one transaction, joining the caller's open Transaction if there is
// one. With a conversion, the sale order, delivery challan or invoice made from the saved
// quotation and its back-reference are written in the same transaction: the quotation and its
// conversion are saved together or not at all. nullopt when nothing was written, with the
// reason in *error.
std::optional<Saved> save(Connection &connection, Values &quotation, const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion = std::nullopt,
                          QString *error = nullptr);

// A quotation may always be deleted: the documents converted from it keep their rows.
QString deleteRefusal(const Connection &connection, qint64 tranNo);

// Deletes a stored quotation with its lines (one transaction). A database failure sets *error.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

} // namespace Quotation
} // namespace meridex
