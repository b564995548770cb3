// The production note window (kind 99): produced goods brought into one stock location, posted
// from one account to another.
#include "documents/notes/notedocument.h"
#include "documents/notes/notewindow.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {

const bool registeredProductionNotes =
    WindowRegistry::add(QStringLiteral("ProductionNotes"), WindowKind::Child,
                        [] { return new NoteWindow(NoteDocument::productionNote()); });

} // namespace
} // namespace meridex
