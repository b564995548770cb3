#include "masters/invlocations.h"

#include "masters/catalogueeditor.h"
#include "masters/cataloguereports.h"
#include "masters/listbinding.h"
#include "masters/locationsandbrands.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace meridex {

namespace {

const bool locationsRegistered = WindowRegistry::add(QStringLiteral("InvLocations"), WindowKind::Modal,
                                                     [] { return new InvLocations; });
const bool brandsRegistered = WindowRegistry::add(QStringLiteral("InvBrands"), WindowKind::Modal,
                                                  [] { return new InvBrands; });

Connection &db()
{
    return Parent::instance()->MDXconn;
}

} // namespace

NamedListEditor::NamedListEditor(const Setup &setup, QWidget *parent)
    : QDialog(parent), mSetup(setup)
{
    using namespace CatalogueEditor;
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    setFixedSize(sizeFromTwips(8400, 4680));
    TitleLbl = new QLabel(setup.title, this);
    TitleLbl->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(TitleLbl, 120, 60, 8160, 360);
    LocList = new QListWidget(this);
    placeTwips(LocList, 120, 540, 3600, 3960);
    NameLbl = makeLabel(this, setup.nameCaption, 3900, 570, 1300);
    LocName = makeBox(this, 3900, 870, 4380, 200);
    if (setup.withDescription) {
        DescLbl = makeLabel(this, QStringLiteral("Description"), 3900, 1290, 1300);
        LocDesc = makeBox(this, 3900, 1590, 4380, 200);
        selectAllOnFocus(LocDesc);
        connect(LocDesc, &QLineEdit::textEdited, this, &NamedListEditor::fieldEdited);
    }
    LID = new QLineEdit(this);
    LID->hide();
    AddBttn = makeButton(this, QStringLiteral("Add"), 3900, 4140);
    SaveBttn = makeButton(this, QStringLiteral("Save"), 5000, 4140);
    CancelBttn = makeButton(this, QStringLiteral("Cancel"), 6100, 4140);
    selectAllOnFocus(LocName);

    connect(LocName, &QLineEdit::textEdited, this, &NamedListEditor::fieldEdited);
    connect(LocList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        Locations.setAbsolutePosition(row + 1);
        showRow();
    });
    connect(AddBttn, &QPushButton::clicked, this, &NamedListEditor::add);
    connect(SaveBttn, &QPushButton::clicked, this, &NamedListEditor::save);
    connect(CancelBttn, &QPushButton::clicked, this, &NamedListEditor::cancel);

    QString error;
    Locations.open(db(), setup.query, {}, LockType::ReadOnly, &error);
    load({});
}

NamedListEditor::~NamedListEditor()
{
    Locations.close();
}

void NamedListEditor::load(const QVariant &id)
{
    ListBinding::reread(Locations, LocList, mSetup.nameField, mSetup.idField, id);
    showRow();
    setBrowsing(true);
}

void NamedListEditor::showRow()
{
    const bool hasRow = !Locations.eof() && !Locations.bof();
    {
        const QSignalBlocker blocker(LocList);
        LocList->setCurrentRow(hasRow ? Locations.absolutePosition() - 1 : -1);
    }
    LocName->setText(hasRow ? Locations.value(mSetup.nameField).toString() : QString());
    if (LocDesc)
        LocDesc->setText(hasRow ? Locations.value(QStringLiteral("Description")).toString() : QString());
    const QVariant id = hasRow ? Locations.value(mSetup.idField) : QVariant();
    LID->setText(id.isNull() ? QString() : id.toString());
}

QVariant NamedListEditor::storedId() const
{
    if (Locations.eof() || Locations.bof())
        return {};
    return CatalogueEditor::stored(Locations, mSetup.idField);
}

void NamedListEditor::fieldEdited()
{
    const bool hasRow = !Locations.eof() && !Locations.bof();
    const QString storedName = hasRow ? CatalogueEditor::stored(Locations, mSetup.nameField).toString() : QString();
    const QString storedDesc = hasRow ? CatalogueEditor::stored(Locations, QStringLiteral("Description")).toString() : QString();
    if (LocName->text() != storedName || (LocDesc && LocDesc->text() != storedDesc))
        setBrowsing(false);
}

bool NamedListEditor::editing() const
{
    return !LocList->isEnabled();
}

void NamedListEditor::setBrowsing(bool browsing)
{
    LocList->setEnabled(browsing);
    AddBttn->setEnabled(browsing);
}

void NamedListEditor::add()
{
    setBrowsing(false);
    Locations.addNew();
    fillList(LocList, Locations, mSetup.nameField, mSetup.idField);
    showRow();
    const QVariant id = newId();
    LID->setText(id.isNull() ? QString() : id.toString());
    LocName->setFocus();
}

void NamedListEditor::save()
{
    if (const std::optional<QString> refusal = checkName(LocName->text()))
        return Messages::inform(this, *refusal, QStringLiteral("Cannot Save"));
    if (Locations.eof() || Locations.bof())
        return Messages::inform(this, QStringLiteral("Click on Add Button before adding record."),
                                QStringLiteral("Cannot Save"));
    const QVariant stored = storedId();
    qint64 id = stored.isNull() ? LID->text().toLongLong() : stored.toLongLong();
    QString error;
    if (!write(stored, &id, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Save")); // the row stays unsaved
    load(id);
}

void NamedListEditor::cancel()
{
    load({});
}

void NamedListEditor::closeEvent(QCloseEvent *event)
{
    if (!mUnloaded) {
        mUnloaded = true;
        Locations.close(); // unsaved changes are dropped, never saved by closing
    }
    QDialog::closeEvent(event);
}

// ---- locations ----------------------------------------------------------------------------

InvLocations::InvLocations(QWidget *parent)
    : NamedListEditor({QStringLiteral("InvLocations"), QStringLiteral("Inventory Locations"),
                       QStringLiteral("INVENTORY LOCATIONS"), QStringLiteral("Location"),
                       QStringLiteral("SELECT * FROM StockLocation ORDER BY LocationName"),
                       QStringLiteral("LocationID"), QStringLiteral("LocationName"), true},
                      parent)
{
}

QVariant InvLocations::newId() const
{
    return LocationsAndBrands::nextLocationId(Parent::instance()->MDXconn);
}

std::optional<QString> InvLocations::checkName(const QString &name) const
{
    return LocationsAndBrands::checkLocationName(name);
}

bool InvLocations::write(const QVariant &storedId, qint64 *id, QString *error)
{
    if (storedId.isNull())
        *id = LocationsAndBrands::nextLocationId(db()); // the highest id when saving, plus 1
    return LocationsAndBrands::saveLocation(db(), storedId, *id, LocName->text(), LocDesc->text(), error);
}

// ---- brands -------------------------------------------------------------------------------

InvBrands::InvBrands(QWidget *parent)
    : NamedListEditor({QStringLiteral("InvBrands"), QStringLiteral("Inventory Brands"),
                       QStringLiteral("Inventory Brands"), QStringLiteral("Brand Name"),
                       QStringLiteral("SELECT * FROM Brands WHERE BrandID > 1 ORDER BY BrandName"),
                       QStringLiteral("BrandID"), QStringLiteral("BrandName"), false},
                      parent)
{
    PrintBttn = CatalogueEditor::makeButton(this, QStringLiteral("Price Lists"), 7200, 4140, 1080);
    connect(PrintBttn, &QPushButton::clicked, this, &InvBrands::printPriceList);
}

QVariant InvBrands::newId() const
{
    return {}; // the database numbers a new brand when it is saved
}

std::optional<QString> InvBrands::checkName(const QString &name) const
{
    return LocationsAndBrands::checkBrandName(name);
}

bool InvBrands::write(const QVariant &storedId, qint64 *id, QString *error)
{
    return LocationsAndBrands::saveBrand(db(), storedId, LocName->text(), id, error);
}

void InvBrands::printPriceList()
{
    const QVariant brand = storedId();
    if (const std::optional<QString> refusal = LocationsAndBrands::checkPriceListBrand(brand))
        return Messages::inform(this, *refusal, QStringLiteral("Cannot Print"));
    CatalogueEditor::showPrintOut(this, IBRst, CatalogueReports::brandPriceListQuery(brand),
                                  CatalogueReports::defineStockList3);
}

} // namespace meridex
