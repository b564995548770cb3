/*
 * Builds the search window of the two note kinds from a single descriptor. `descriptor()` takes
 * the shared start from `dated()`, adds the note's own fields and columns, and `FindNotes` hands
 * the result to `DocumentSearch`, which does the rest.
 */
#include "documents/notes/notesearch.h"

#include "base/documentkinds.h"
#include "documents/notes/notedocument.h"

namespace meridex {

namespace NoteSearch {

SearchDescriptor descriptor(const NoteDocument::Kind &kind)
{
    // Any kind other than the material issue note gets the production note's wording below.
    const bool issue = kind.kind == DocKind::MaterialIssueNote;
    using namespace SearchParts;
    // Left joins: a note is listed whatever became of its location, users and employee.
    SearchDescriptor d =
        dated(kind.kind,
              issue ? QStringLiteral("Material Issue Notes") : QStringLiteral("Production Notes"),
              kind.browseRight,
              {QStringLiteral("D1"), QStringLiteral("\"Desc\""), QStringLiteral("TrAmount"),
               QStringLiteral("StockLocation.LocationName AS LocationName")},
              NoteDocument::searchLocationJoin());
    // The issue note keeps the caption that `dated()` made; only the production note's is
    // replaced.
    if (!issue)
        d.caption = QStringLiteral("Find Production notes");
    // Added with += so that the search fields `dated()` has already set up stay in front of these.
    d.fields += {
        containsField(kind.referenceCaption, QStringLiteral("D1"),
                      issue ? QStringLiteral("requisition no.") : QStringLiteral("reference no.")),
        containsField(QStringLiteral("Remarks"), QStringLiteral("\"Desc\""),
                      QStringLiteral("remarks")),
        amountField(),
    };
    // Column keys are result names, so "Desc" stands bare here, while the SQL above quotes it
    // because DESC is an SQL keyword. "LocationName" likewise matches the alias in the select
    // list.
    d.columns = {
        numberColumn(900),
        dateColumn(QStringLiteral("      Date"), 1100),
        textColumn(issue ? QStringLiteral("Requisition No.") : QStringLiteral(" Reference No."),
                   QStringLiteral("D1"), 1400),
        textColumn(QStringLiteral("Remarks"), QStringLiteral("Desc"), 2400),
        textColumn(QStringLiteral("Inventory Location"), QStringLiteral("LocationName"), 1600),
        amountColumn(QStringLiteral("        Amount"), 1100),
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
    // The two kinds share this class, so only the object name tells their windows apart.
    setObjectName(kind.kind == DocKind::MaterialIssueNote ? QStringLiteral("FindMaterialIssues")
                                                          : QStringLiteral("FindProductionNotes"));
}

} // namespace meridex
