/*
 * Shows the rows of the item search report for one word as soon as the window is made; opened
 * through the registry, it takes the word from the Navigation window's search box.
 */
#include "masters/searchitem.h"

#include "masters/cataloguereports.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredSearchItem =
    WindowRegistry::add(QStringLiteral("SearchItem"), WindowKind::Modal,
                        [] { return new SearchItem(SearchItem::welcomeSearchText()); });

} // namespace

QString SearchItem::welcomeSearchText()
{
    Parent *parent = Parent::instance();
    // qobject_cast passes null on and also gives null for a window of another class, so these
    // cases end in an empty text.
    const auto *welcome =
        parent ? qobject_cast<Navigation *>(parent->childWindow(QStringLiteral("Navigation")))
               : nullptr;
    return welcome ? welcome->SearchBox->text() : QString();
}

SearchItem::SearchItem(const QString &word, QWidget *parent)
    : ReportWindow(CatalogueReports::itemSearchReport(), parent)
{
    // The lambda keeps its own copy of word, and is bound before ShowReport() so that the report
    // has its parameter.
    bindParameter(QStringLiteral("word"), [word] { return word; });
    setObjectName(QStringLiteral("SearchItem"));
    resize(sizeFromTwips(14400, 6600));
    ItemGrid = reportGrid();
    placeTwips(ItemGrid, 120, 120, 14160, 6360);
    ShowReport();
}

} // namespace meridex
