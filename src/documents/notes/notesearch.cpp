#include "documents/notes/notesearch.h"

#include "base/documentkinds.h"
#include "documents/notes/notedocument.h"

namespace meridex {

namespace NoteSearch {

SearchDescriptor descriptor(const NoteDocument::Kind &kind)
{
    const bool issue = kind.kind == DocKind::MaterialIssueNote;
    SearchDescriptor d;
    d.kind = kind.kind;
    d.caption = issue ? QStringLiteral("Find Material Issue Notes")
                      : QStringLiteral("Find Production notes");
    d.heading = issue ? QStringLiteral("Material Issue Notes") : QStringLiteral("Production Notes");
    d.viewRight = kind.browseRight;
    d.selectList =
        QStringLiteral("Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, "
                       "Transactions.TranDate AS TranDate, Transactions.D1 AS D1, "
                       "Transactions.\"Desc\" AS \"Desc\", Transactions.TrAmount AS TrAmount, "
                       "StockLocation.LocationName AS LocationName, ")
        + SearchDescriptor::auditColumns();
    // Left joins: a note is listed whatever became of its location, users and employee.
    d.joins = SearchDescriptor::standardJoins() + NoteDocument::searchLocationJoin();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"),
         SearchField::Kind::Date,
         QStringLiteral("Transactions.TranDate"),
         {}},
        {kind.referenceCaption, SearchField::Kind::Contains, QStringLiteral("Transactions.D1"),
         issue ? QStringLiteral("Give requisition no. to find.")
               : QStringLiteral("Give reference no. to find.")},
        {QStringLiteral("Remarks"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.\"Desc\""), QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), SearchField::Kind::Amount,
         QStringLiteral("Transactions.TrAmount"), QStringLiteral("Give amount to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 900},
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1100},
        {issue ? QStringLiteral("Requisition No.") : QStringLiteral(" Reference No."),
         QStringLiteral("D1"),
         {},
         {},
         left,
         1400},
        {QStringLiteral("Remarks"), QStringLiteral("Desc"), {}, {}, left, 2400},
        {QStringLiteral("Inventory Location"), QStringLiteral("LocationName"), {}, {}, left, 1600},
        {QStringLiteral("        Amount"),
         QStringLiteral("TrAmount"),
         QStringLiteral("0.00;(0.00)"),
         {},
         Qt::AlignRight | Qt::AlignVCenter,
         1100},
        SearchDescriptor::postedColumn(QStringLiteral("    Posted"), 800),
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 900),
    };
    return d;
}

} // namespace NoteSearch

FindNotes::FindNotes(const NoteDocument::Kind &kind, DocumentHandOver *documentWindow,
                     QWidget *parent)
    : DocumentSearch(NoteSearch::descriptor(kind), documentWindow, parent)
{
    setObjectName(kind.kind == DocKind::MaterialIssueNote ? QStringLiteral("FindMaterialIssues")
                                                          : QStringLiteral("FindProductionNotes"));
}

} // namespace meridex
