/*
 * Describes the search over journal vouchers for the shared DocumentSearch window. It begins with
 * the parts common to dated documents, then adds a search by description and by amount and sets
 * the list's columns.
 */
#include "documents/journal/findgjv.h"
#include "base/rights.h"
#include "base/documentkinds.h"

namespace meridex {

SearchDescriptor FindGJV::journalDescriptor()
{
    using namespace SearchParts;
    // Desc is a reserved word in SQL, so the column name must stay in quotes here and in the
    // search field below. The list column further down uses the plain name Desc, and EmpName is
    // read under the alias given here.
    SearchDescriptor d = dated(DocKind::JournalVoucher, QStringLiteral("General Journal Vouchers"),
                               Rights::BrowseGeneralJournalVouchers,
                               {QStringLiteral("\"Desc\""), QStringLiteral("TrAmount"),
                                QStringLiteral("Employees.EmpName AS EmpName")});
    d.caption = QStringLiteral("Find Genral Journal");
    d.fields += {containsField(QStringLiteral("Remarks / Description"), QStringLiteral("\"Desc\""),
                               QStringLiteral("remarks / description")),
                 amountField(QStringLiteral("Give amount paid to find."))};
    d.columns = {
        numberColumn(1000),
        dateColumn(QStringLiteral("      Date"), 1200),
        textColumn(QStringLiteral("Description"), QStringLiteral("Desc"), 3300),
        textColumn(QStringLiteral("Employee"), QStringLiteral("EmpName"), 1600),
        amountColumn(QStringLiteral("        Amount"), 1300),
        SearchDescriptor::postedColumn(QStringLiteral("      Posted"), 900),
        SearchDescriptor::statusColumn(QStringLiteral("       Status"), 900),
    };
    return d;
}

// The static descriptor is built before the base window exists and is passed straight to it.
FindGJV::FindGJV(DocumentHandOver *generalJournal, QWidget *parent)
    : DocumentSearch(journalDescriptor(), generalJournal, parent)
{
}

} // namespace meridex
