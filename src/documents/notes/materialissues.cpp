// The material issue note window (kind 98): material taken out of one stock location, posted
// from one account to another.
#include "documents/notes/notedocument.h"
#include "documents/notes/notewindow.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {

const bool registeredMaterialIssues =
    WindowRegistry::add(QStringLiteral("MaterialIssues"), WindowKind::Child,
                        [] { return new NoteWindow(NoteDocument::materialIssue()); });

} // namespace
} // namespace meridex
