#include "masters/searchitem.h"

#include "masters/cataloguequeries.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("SearchItem"), WindowKind::Modal,
                                            [] { return new SearchItem(SearchItem::welcomeSearchText()); });

QList<GridColumn> columns()
{
    const QString money = QStringLiteral("#,##0.00;(#,##0.00)");
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("   Item Code"), QStringLiteral("ItemCode"), {}, {}, left, 1300},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), {}, {}, left, 3000},
        {QStringLiteral("Category Name"), QStringLiteral("CatName"), {}, {}, left, 1700},
        {QStringLiteral("Sub Category Name"), QStringLiteral("SubCatName"), {}, {}, left, 1700},
        {QStringLiteral("Brand Name"), QStringLiteral("BrandName"), {}, {}, left, 1500},
        {QStringLiteral("     Rack No."), QStringLiteral("Rack"), {}, {}, left, 1100},
        {QStringLiteral("  Selling Price"), QStringLiteral("SellingPrice"), money, {}, right, 1300},
        {QStringLiteral("      Balance"), QStringLiteral("SumOfBal"), money, {}, right, 1300},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, {}, left, 800},
    };
}

} // namespace

QString SearchItem::welcomeSearchText()
{
    Parent *parent = Parent::instance();
    const auto *welcome = parent ? qobject_cast<Navigation *>(parent->childWindow(QStringLiteral("Navigation"))) : nullptr;
    return welcome ? welcome->SearchBox->text() : QString();
}

SearchItem::SearchItem(const QString &word, QWidget *parent)
    : ReportWindow(QStringLiteral("Search Item"), columns(), parent), mWord(word)
{
    setObjectName(QStringLiteral("SearchItem"));
    resize(sizeFromTwips(14400, 6600));
    ItemGrid = reportGrid();
    placeTwips(ItemGrid, 120, 120, 14160, 6360);
    ShowReport();
}

ReportWindow::Query SearchItem::reportQuery()
{
    Parent *parent = Parent::instance();
    const BoundQuery query = itemSearchQuery(parent->FYID, parent->CompanyID, mWord);
    return {query.sql, query.params};
}

void SearchItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ReportWindow::keyPressEvent(event);
}

} // namespace meridex
