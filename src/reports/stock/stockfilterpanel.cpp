/*
 * Places the stock filter controls in a report window and translates their state for the code that
 * runs the report. The Setup decides which controls exist, so pointers to optional ones are tested
 * before use. Clicking an option enables its controls through optionChosen, and a change of
 * category refills the sub-categories. The state is then read in two ways: filters gives the flags
 * for StockChecks, while selection, the id and name methods and bindTo give the values of the run.
 */
#include "reports/stock/stockfilterpanel.h"

#include "domain/servicecategory.h"
#include "masters/listbinding.h"
#include "reports/stock/stockselection.h"
#include "platform/db/recordset.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picklist.h"
#include "reportframe/itemcodeentry.h"
#include "reportframe/reportwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace meridex {

namespace {

// A look-up combo filled from a query; the operator may type into it.
QComboBox *lookUp(QWidget *window, Connection *connection, const QString &sql,
                  const QString &textField, const QString &keyField)
{
    // The window is the parent, so Qt deletes the combo with it. NoInsert keeps typed text out of
    // the list, which means the text can differ from every entry; the matched flags in filters
    // exist for that case.
    auto *combo = new QComboBox(window);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    RecordSet rows;
    // If the query fails, the combo stays empty and no message is shown here.
    if (rows.open(*connection, sql))
        ListBinding::fill(combo, rows, textField, keyField);
    return combo;
}

template<typename T>
T *placed(T *widget, int left, int top, int width)
{
    // Every control gets the same height, and the widget is handed back so that creating, placing
    // and assigning fit in one expression.
    placeTwips(widget, left, top, width, 315);
    return widget;
}

// A box that was not built, an unticked box and a combo without a bound value all give nullopt,
// which reads as no filter. A ticked box with unmatched text therefore looks like no choice at
// all, so StockChecks has to be asked before the run.
std::optional<int> boundId(const QCheckBox *box, const QComboBox *combo)
{
    if (!box || !box->isChecked())
        return std::nullopt;
    const QVariant value = ListBinding::boundValue(combo);
    if (!value.isValid())
        return std::nullopt;
    return value.toInt();
}

} // namespace

// The connection is kept as a pointer because categoryChanged queries again later, so it must stay
// valid as long as the panel is in use.
StockFilterPanel::StockFilterPanel(QWidget *window, Connection *connection, const Setup &setup)
    : QObject(window), mSetup(setup), mConnection(connection)
{
    const int l = setup.left;
    const int t = setup.top;
    AllOpt = placed(new QRadioButton(QStringLiteral("All Inventory Items"), window), l, t, 2300);
    SelectOpt = placed(new QRadioButton(setup.binCards ? QStringLiteral("Inventory Category")
                                                       : QStringLiteral("Select Category"),
                                        window),
                       l, t + 360, 2300);
    if (!setup.categoriesOnly)
        RangeOpt = placed(new QRadioButton(QStringLiteral("Range"), window), l, t + 720, 2300);
    AllOpt->setChecked(true);

    Cat = placed(lookUp(window, connection, StockReports::categoriesSql(),
                        QStringLiteral("CatName"), QStringLiteral("CatID")),
                 l + 2400, t + 330, 2900);
    SubTypeOpt =
        placed(new QCheckBox(QStringLiteral("Sub Category"), window), l + 5400, t + 360, 1500);
    SubList = placed(new QComboBox(window), l + 6950, t + 330, 2900);
    SubList->setEditable(true);
    SubList->setInsertPolicy(QComboBox::NoInsert);

    // This layout has no range row, so the location takes its place. The code and name boxes are
    // not created, nor are the brand controls.
    if (setup.categoriesOnly) {
        LocationOpt = placed(new QCheckBox(QStringLiteral("Location"), window), l, t + 720, 2300);
        LocationList = placed(locationCombo(window, connection), l + 2400, t + 690, 2900);
        LocationList->setEnabled(false);
        connect(LocationOpt, &QCheckBox::toggled, LocationList, &QWidget::setEnabled);
    } else {
        placed(new QLabel(QStringLiteral("From"), window), l + 2400, t + 750, 480);
        placed(new QLabel(QStringLiteral("To"), window), l + 2400, t + 1110, 480);
        CodeFrom = placed(new QLineEdit(window), l + 2900, t + 720, 1700);
        AccFrom = placed(new QLineEdit(window), l + 4700, t + 720, 3800);
        CodeTo = placed(new QLineEdit(window), l + 2900, t + 1080, 1700);
        AccTo = placed(new QLineEdit(window), l + 4700, t + 1080, 3800);
        // Bin cards can be asked for any item, whereas the other reports leave service items out
        // of the code entry.
        const auto accepts = setup.binCards ? ItemCodeEntry::Accepts::AllItems
                                            : ItemCodeEntry::Accepts::NonServiceItems;
        mCodes = new ItemCodeEntry(window, connection, accepts);
        mCodes->addBox(CodeFrom, AccFrom, t + 1080);
        mCodes->addBox(CodeTo, AccTo, t + 1440);
        InvCodeList = mCodes->list();
    }

    // Bin cards offer neither brand nor location in this layout, so brandId and locationId return
    // nullopt for them.
    if (!setup.binCards && !setup.categoriesOnly) {
        SelectSub =
            placed(new QCheckBox(QStringLiteral("Brand Name"), window), l + 8700, t + 720, 1300);
        SubCat = placed(lookUp(window, connection, StockReports::brandsSql(),
                               QStringLiteral("BrandName"), QStringLiteral("BrandID")),
                        l + 10050, t + 690, 2600);
        LocationOpt =
            placed(new QCheckBox(QStringLiteral("Location"), window), l + 8700, t + 1080, 1300);
        LocationList = placed(locationCombo(window, connection), l + 10050, t + 1050, 2600);
        SubCat->setEnabled(false);
        LocationList->setEnabled(false);
        connect(SelectSub, &QCheckBox::toggled, SubCat, &QWidget::setEnabled);
        connect(LocationOpt, &QCheckBox::toggled, LocationList, &QWidget::setEnabled);
    }

    // Setting AllOpt checked emits no clicked signal, so optionChosen has not run, and the
    // starting state must be set by hand. Controls left out by the Setup are null and skipped.
    for (QWidget *control : std::initializer_list<QWidget *>{Cat, SubTypeOpt, SubList, CodeFrom,
                                                             CodeTo, AccFrom, AccTo}) {
        if (control)
            control->setEnabled(false);
    }
    for (QRadioButton *option : {AllOpt, SelectOpt, RangeOpt}) {
        // The clicked signal answers to the operator only. Code that switches an option with
        // setChecked must bring the controls into line itself.
        if (option)
            connect(option, &QRadioButton::clicked, this, &StockFilterPanel::optionChosen);
    }
    connect(SubTypeOpt, &QCheckBox::toggled, SubList, &QWidget::setEnabled);
    // Connected after Cat was filled, so filling it does not run categoryChanged.
    connect(Cat, &QComboBox::currentTextChanged, this, &StockFilterPanel::categoryChanged);
}

QComboBox *StockFilterPanel::locationCombo(QWidget *window, Connection *connection)
{
    return lookUp(window, connection, StockReports::locationsSql(), QStringLiteral("LocationName"),
                  QStringLiteral("LocationID"));
}

void StockFilterPanel::optionChosen()
{
    const bool category = SelectOpt->isChecked();
    const bool range = RangeOpt && RangeOpt->isChecked();
    Cat->setEnabled(category);
    for (QLineEdit *box : {CodeFrom, CodeTo, AccFrom, AccTo}) {
        if (box)
            box->setEnabled(range);
    }
    if (category) {
        SubTypeOpt->setEnabled(true);
        SubList->setEnabled(false);
        return;
    }
    if (mSetup.binCards) {
        // The bin cards clear what they disable.
        Cat->setEditText(QString());
        SubTypeOpt->setChecked(false);
        SubTypeOpt->setEnabled(false);
        SubList->setEditText(QString());
        SubList->setEnabled(false);
        return;
    }
    // Unticking the box disables SubList through its toggled signal only if it was ticked, hence
    // the direct call as well. A move to Range leaves the tick alone; selection and the checks
    // look at the chosen option first, so it has no effect there.
    if (!range) {
        SubTypeOpt->setChecked(false);
        SubList->setEnabled(false);
    }
}

// Runs on each change of the text, typed letters included. While the text has no bound category,
// or if the query fails, the old entries stay in SubList.
void StockFilterPanel::categoryChanged()
{
    const QVariant catId = ListBinding::boundValue(Cat);
    if (catId.isValid()) {
        RecordSet rows;
        if (rows.open(*mConnection, StockReports::subCategoriesSql(), {catId}))
            ListBinding::fill(SubList, rows, QStringLiteral("SubCatName"),
                              QStringLiteral("SubCatID"));
    }
    // Done in every case, so that a sub-category of the previous category does not stay in the box
    // under the new one.
    SubList->setEditText(QString());
}

// Nothing is validated here: a category without a bound value ends up as an empty id. A ticked
// sub-category box gives both ids, and with neither Category nor Range chosen the selection keeps
// its default kind.
StockReports::ItemSelection StockFilterPanel::selection() const
{
    using Kind = StockReports::ItemSelection::Kind;
    StockReports::ItemSelection items;
    if (SelectOpt->isChecked()) {
        items.catId = ListBinding::boundValue(Cat).toString();
        items.kind = SubTypeOpt->isChecked() ? Kind::SubCategory : Kind::Category;
        if (SubTypeOpt->isChecked())
            items.subCatId = ListBinding::boundValue(SubList).toString();
    } else if (RangeOpt && RangeOpt->isChecked()) {
        items.kind = Kind::Range;
        items.codeFrom = CodeFrom->text();
        items.codeTo = CodeTo->text();
    }
    return items;
}

std::optional<int> StockFilterPanel::brandId() const
{
    return boundId(SelectSub, SubCat);
}

std::optional<int> StockFilterPanel::locationId() const
{
    return boundId(LocationOpt, LocationList);
}

// Testing the box is enough, because SubCat is created together with it. The text is returned as
// shown, even when it matches no entry and brandId has nothing to give.
std::optional<QString> StockFilterPanel::brandName() const
{
    if (!SelectSub || !SelectSub->isChecked())
        return std::nullopt;
    return SubCat->currentText();
}

std::optional<QString> StockFilterPanel::locationName() const
{
    if (!LocationOpt || !LocationOpt->isChecked())
        return std::nullopt;
    return LocationList->currentText();
}

// Functions are bound instead of values, so the controls are read when the window asks for a
// parameter. They hold a pointer to the panel, which must still exist at that time.
void StockFilterPanel::bindTo(ReportWindow &window) const
{
    // Each of the five parameters builds the full selection and picks its own entry, leaving the
    // naming to putSelection alone. The name is captured by copy because the function outlives the
    // loop.
    const auto selected = [this](const QString &name) {
        return [this, name]() -> QVariant {
            ReportParameters values;
            StockReports::putSelection(values, selection());
            return values.value(name);
        };
    };
    for (const char *name : {"items", "catId", "subCatId", "codeFrom", "codeTo"})
        window.bindParameter(QString::fromLatin1(name), selected(QString::fromLatin1(name)));
    // Turns an empty optional, whether a number or a text, into an invalid QVariant.
    const auto value = [](const auto &optional) {
        return optional ? QVariant(*optional) : QVariant();
    };
    window.bindParameter(QStringLiteral("brandId"), [this, value] { return value(brandId()); });
    window.bindParameter(QStringLiteral("locationId"),
                         [this, value] { return value(locationId()); });
    window.bindParameter(QStringLiteral("brandName"), [this, value] { return value(brandName()); });
    window.bindParameter(QStringLiteral("locationName"),
                         [this, value] { return value(locationName()); });
}

StockChecks::Filters StockFilterPanel::filters() const
{
    using Option = StockChecks::Filters::Option;
    StockChecks::Filters f;
    // Option::All is the fallback, used also when the range button was not built.
    f.option = SelectOpt->isChecked()              ? Option::Category
               : RangeOpt && RangeOpt->isChecked() ? Option::Range
                                                   : Option::All;
    f.subCategoryTicked = SubTypeOpt->isChecked();
    f.categoryMatched = ListBinding::matched(Cat);
    f.subCategoryMatched = ListBinding::matched(SubList);
    // The name box is tested, not the code box: a code with no name beside it counts as not
    // chosen. The same holds for the other end.
    f.fromNamed = AccFrom && !AccFrom->text().isEmpty();
    f.toNamed = AccTo && !AccTo->text().isEmpty();
    f.brandTicked = SelectSub && SelectSub->isChecked();
    f.brandMatched = SubCat && ListBinding::matched(SubCat);
    f.locationTicked = LocationOpt && LocationOpt->isChecked();
    f.locationMatched = LocationList && ListBinding::matched(LocationList);
    // The two flags for the expiry days are still false, as the panel has no control for them. The
    // expiry window has to set them before it calls expiryRefusal, or the horizon test passes
    // unasked.
    return f;
}

void StockFilterPanel::focus(StockChecks::Focus focus) const
{
    using Focus = StockChecks::Focus;
    switch (focus) {
    case Focus::CodeFrom:
        if (CodeFrom)
            CodeFrom->setFocus();
        return;
    case Focus::CodeTo:
        if (CodeTo)
            CodeTo->setFocus();
        return;
    case Focus::Category: Cat->setFocus(); return;
    case Focus::SubCategory: SubList->setFocus(); return;
    case Focus::Brand:
        if (SubCat)
            SubCat->setFocus();
        return;
    // ItemCode belongs to the ledger check and has no control in this panel, so the focus stays
    // where it is.
    case Focus::ItemCode:
    case Focus::Stays: return;
    }
}

} // namespace meridex
