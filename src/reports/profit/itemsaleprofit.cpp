/*
 * Adds item filters to the shared profit window and prints its rows grouped by sub-category. The
 * radio buttons and tick boxes decide which combos are enabled, and picking a category refills the
 * sub-category list. The same controls are read in two places: the checks registered in the
 * constructor ask whether each ticked filter has a matched choice, and addFilterValues turns the
 * choices into report parameters. Printing takes one set of those parameters for both the data and
 * the heading, then brings the grid up to date.
 */
#include "reports/profit/itemsaleprofit.h"

#include "documents/common/printouts.h"
#include "domain/session.h"
#include "masters/listbinding.h"
#include "platform/report/report.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportdata.h"
#include "platform/report/shapedcheck.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reportframe/reportfilters.h"
#include "reports/stock/stockselection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

const bool registeredItemSaleProfit = WindowRegistry::add(
    QStringLiteral("ItemSaleProfit"), WindowKind::Child, [] { return new ItemSaleProfit; });

// A look-up combo filled from a query; the operator may type into it.
QComboBox *lookUp(QWidget *window, const QString &sql, const QString &textField,
                  const QString &keyField)
{
    // Typed text is never added as an entry, so the list holds only rows of the query. When the
    // query fails, the message is shown and the combo is still returned, empty, so the window
    // opens.
    auto *combo = new QComboBox(window);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    RecordSet rows;
    QString error;
    if (rows.open(SignedIn::connection(), sql, {}, LockType::ReadOnly, &error))
        ListBinding::fill(combo, rows, textField, keyField);
    else
        Messages::critical(window, QStringLiteral("The lists could not be read.\n") + error,
                           window->windowTitle());
    // Clears the text after filling, so that no entry looks chosen before the operator picks one.
    combo->setEditText(QString());
    return combo;
}

} // namespace

ItemSaleProfit::ItemSaleProfit(QWidget *parent)
    : ProfitWindow(ProfitReports::itemProfitReport(), {.filtersTop = 1320, .gridTop = 2880}, parent)
{
    AllOpt = new QRadioButton(QStringLiteral("All Inventory Items"), this);
    SelectOpt = new QRadioButton(QStringLiteral("Select Category"), this);
    placeTwips(AllOpt, 120, 540, 2300, 315);
    placeTwips(SelectOpt, 120, 900, 1800, 315);
    AllOpt->setChecked(true);
    Cat = lookUp(this, StockReports::categoriesSql(), QStringLiteral("CatName"),
                 QStringLiteral("CatID"));
    placeTwips(Cat, 1980, 870, 2600, 315);
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Category"), this);
    placeTwips(SubTypeOpt, 4680, 900, 1500, 315);
    SubList = new QComboBox(this);
    SubList->setEditable(true);
    SubList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(SubList, 6240, 870, 2600, 315);
    SelectSub = new QCheckBox(QStringLiteral("Brand Name"), this);
    placeTwips(SelectSub, 4680, 540, 1500, 315);
    SubCat = lookUp(this, StockReports::brandsSql(), QStringLiteral("BrandName"),
                    QStringLiteral("BrandID"));
    placeTwips(SubCat, 6240, 510, 2600, 315);
    // Matches the starting state, all items and no brand. "Brand Name" itself stays enabled
    // because the brand narrows either choice of items.
    for (QWidget *control : std::initializer_list<QWidget *>{Cat, SubTypeOpt, SubList, SubCat})
        control->setEnabled(false);

    connect(AllOpt, &QRadioButton::clicked, this, &ItemSaleProfit::optionChosen);
    connect(SelectOpt, &QRadioButton::clicked, this, &ItemSaleProfit::optionChosen);
    connect(SubTypeOpt, &QCheckBox::toggled, SubList, &QWidget::setEnabled);
    connect(SelectSub, &QCheckBox::toggled, SubCat, &QWidget::setEnabled);
    // Connected after the combo was filled, so filling it does not run the sub-category query.
    connect(Cat, &QComboBox::currentTextChanged, this, &ItemSaleProfit::categoryChanged);

    // The chosen category narrows by a sub-category while "Sub Category" is ticked, else by
    // itself; the brand while "Brand Name" is ticked.
    namespace Box = ProfitReports::Box;
    // Each check returns true when its filter does not apply. With "Select Category" and "Sub
    // Category" both chosen, only SubList must match here; the category check then passes without
    // looking at Cat.
    filters()->addOwn(Box::SubCategory, SubList, [this] {
        return !SelectOpt->isChecked() || !SubTypeOpt->isChecked() || ListBinding::matched(SubList);
    });
    filters()->addOwn(Box::Category, Cat, [this] {
        return !SelectOpt->isChecked() || SubTypeOpt->isChecked() || ListBinding::matched(Cat);
    });
    filters()->addOwn(Box::Brand, SubCat,
                      [this] { return !SelectSub->isChecked() || ListBinding::matched(SubCat); });
}

void ItemSaleProfit::optionChosen()
{
    const bool category = SelectOpt->isChecked();
    Cat->setEnabled(category);
    SubList->setEnabled(false);
    if (category) {
        SubTypeOpt->setEnabled(true);
        return;
    }
    // Unticking emits toggled, which also disables SubList, and addFilterValues then no longer
    // sees a sub-category.
    SubTypeOpt->setChecked(false);
}

// Runs on every change of the text, typed or picked, but queries only when the text yields a bound
// category.
void ItemSaleProfit::categoryChanged()
{
    const QVariant catId = ListBinding::boundValue(Cat);
    if (catId.isValid()) {
        RecordSet rows;
        QString error;
        if (rows.open(SignedIn::connection(), StockReports::subCategoriesSql(), {catId},
                      LockType::ReadOnly, &error))
            ListBinding::fill(SubList, rows, QStringLiteral("SubCatName"),
                              QStringLiteral("SubCatID"));
        else
            Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                               windowTitle());
    }
    // A sub-category chosen under the previous category must not carry over to the new one.
    SubList->setEditText(QString());
}

void ItemSaleProfit::addFilterValues(ReportParameters &parameters) const
{
    using Kind = StockReports::ItemSelection::Kind;
    StockReports::ItemSelection items;
    // With "All Inventory Items" the selection keeps its default kind, whatever text is left in
    // the combos.
    if (SelectOpt->isChecked()) {
        items.catId = ListBinding::boundValue(Cat).toString();
        items.kind = SubTypeOpt->isChecked() ? Kind::SubCategory : Kind::Category;
        if (SubTypeOpt->isChecked())
            items.subCatId = ListBinding::boundValue(SubList).toString();
    }
    StockReports::putSelection(parameters, items);
    // Without brandId the queries add no brand condition, so an unmatched brand is left out rather
    // than sent as 0.
    if (SelectSub->isChecked() && ListBinding::matched(SubCat))
        parameters.insert(QStringLiteral("brandId"), ListBinding::boundValue(SubCat).toInt());
}

void ItemSaleProfit::printStep()
{
    // The pages come from the item rows as they are read, by sub-category and code; the grid
    // follows once the preview closes, so that it shows what was printed.
    const ReportParameters values = parameters();
    const ShapedQuery data = ProfitReports::itemProfitPrintData(values);
    QString error;
    // Tried before the report is built, so a failing query ends in a message, with neither a
    // preview nor a refreshed grid.
    if (!shapedQueryRuns(SignedIn::connection(), data, &error)) {
        Messages::critical(this, QStringLiteral("The print data could not be read.\n") + error,
                           windowTitle());
        return;
    }
    const std::unique_ptr<Report> report =
        ProfitReports::itemProfitsPrintOut(PrintOuts::heading(), values);
    report->setDataSource(shapedReportData(SignedIn::connection(), data));
    PrintOuts::show(*report, this);
    showUnlessShown();
}

} // namespace meridex
