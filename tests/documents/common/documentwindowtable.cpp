/*
 * Builds the table of document windows the parameterised tests run over: it walks the document
 * kinds, takes each kind's window and browse right from its drill-down target, and looks up the
 * menu right by window name.
 */
#include "documents/common/documentwindowtable.h"

#include "base/documentkinds.h"
#include "base/drilldown.h"
#include "platform/ui/windowregistry.h"
#include "shell/mainmenu.h"

namespace meridex {

namespace {

int menuRightOf(const QString &window)
{
    for (const MenuArray &array : mainMenus()) {
        // The first entry that names the window decides, in the order of the menus and their
        // entries.
        for (const MenuEntry &entry : array.entries) {
            if (entry.window == window)
                return entry.right;
        }
    }
    return 0;
}

} // namespace

std::vector<DocumentWindowCase> documentWindows()
{
    std::vector<DocumentWindowCase> cases;
    for (const DocKind::Entry &entry : DocKind::All) {
        const std::optional<DrillDownTarget> target = drillDownTarget(entry.code);
        // The target is tested before it is read, since a kind may have none.
        if (target && target->handOver && WindowRegistry::contains(target->window))
            cases.push_back(
                {entry.code, target->window, target->browseRight, menuRightOf(target->window)});
    }
    return cases;
}

void PrintTo(const DocumentWindowCase &row, std::ostream *out)
{
    *out << row.window.toStdString() << " (kind " << row.kind << ")";
}

} // namespace meridex
