#include "masters/productserial.h"
#include "domain/clock.h"

#include "domain/formats.h"
#include "masters/catalogueeditor.h"
#include "masters/cataloguequeries.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("ProductSerial"), WindowKind::Child,
                                            [] { return new ProductSerial; });

QList<GridColumn> columns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        {QStringLiteral("    Tran. No."), QStringLiteral("TranRefShort"), {}, {}, centre, 1200},
        {QStringLiteral("      Date"), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yy"), {}, centre, 1000},
        {QStringLiteral("   Item Code"), QStringLiteral("ItemCode"), {}, {}, left, 1300},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), {}, {}, left, 2700},
        {QStringLiteral("Party Name"), QStringLiteral("Text1"), {}, {}, left, 2300},
        {QStringLiteral("Address"), QStringLiteral("Text2"), {}, {}, left, 2300},
        {QStringLiteral("Telephone"), QStringLiteral("Text3"), {}, {}, left, 1300},
    };
}

} // namespace

bool ProductSerial::opensKind(int tranType)
{
    // Opening stock, gate passes, bills, returns, invoices, production, issue and production
    // notes, transfers, adjustments and challans; requisitions, quotations and orders open nothing.
    static const QList<int> kinds = {11, 20, 21, 22, 25, 30, 31, 32, 35, 42, 98, 99, 43, 45, 47, 94};
    return kinds.contains(tranType);
}

ProductSerial::ProductSerial(QWidget *parent)
    : ReportWindow(QStringLiteral("Product Serial Tracking"), columns(), parent)
{
    using namespace CatalogueEditor;
    setObjectName(QStringLiteral("ProductSerial"));
    resize(sizeFromTwips(12600, 7800));
    openAtTopLeft(this); // in the top left corner of the main window's client area
    Label3 = makeHeading(this, QStringLiteral("Product Serial Tracking"));
    Label1 = makeLabel(this, QStringLiteral("Serial No."), 120, 540, 1000);
    SerialTxt = makeBox(this, 1200, 510, 3600, 0);
    TrackBttn = makeButton(this, QStringLiteral("Search"), 4920, 480, 1200);
    for (int i = 0; i < 7; ++i)
        TranLbl << nullptr;
    TranLbl[5] = makeLabel(this, {}, 6300, 540, 2600);
    TranLbl[6] = makeLabel(this, {}, 9000, 540, 3400);
    TranNo = new QLineEdit(this);
    TranType = new QLineEdit(this);
    TranNo->hide();
    TranType->hide();
    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 120, 960, 12360, 6720);

    connect(TrackBttn, &QPushButton::clicked, this, &ProductSerial::search);
    connect(DetailGrid, &QTableView::doubleClicked, this, &ProductSerial::openCurrent);
    connect(TranNo, &QLineEdit::textChanged, this, &ProductSerial::showDaysPassed);
}

ReportWindow::Query ProductSerial::reportQuery()
{
    Parent *parent = Parent::instance();
    const BoundQuery query = serialSearchQuery(parent->FYID, parent->CompanyID, SerialTxt->text());
    return {query.sql, query.params};
}

void ProductSerial::search()
{
    if (SerialTxt->text().isEmpty())
        return;
    ShowReport();
    TranLbl[5]->setText(QString::number(reportModel()->rowCount()) + QStringLiteral(" Records Found."));
    showDaysPassed();
}

void ProductSerial::currentRowChanged()
{
    TranType->setText(currentValue(QStringLiteral("TranType")).toString());
    TranNo->setText(currentValue(QStringLiteral("TranNo")).toString());
}

void ProductSerial::showDaysPassed()
{
    if (TranNo->text().isEmpty())
        return;
    const QDate date = Formats::parseStoredDate(currentValue(QStringLiteral("TranDate")).toString()).date();
    TranLbl[6]->setText(daysPassedText(date, Clock::today()));
}

void ProductSerial::openCurrent()
{
    if (TranNo->text().isEmpty())
        return;
    const int kind = TranType->text().toInt();
    if (!opensKind(kind))
        return;
    Parent::instance()->openDocument(TranNo->text().toLongLong(), kind, DrillSide::Stock);
}

} // namespace meridex
