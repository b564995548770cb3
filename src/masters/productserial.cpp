/*
 * Finds the transactions in which a serial number occurs and shows them in a report grid. A search
 * runs the report with the typed serial, then the current row's number is copied into a hidden box
 * whose change refreshes the text on days passed.
 */
#include "masters/productserial.h"
#include "base/clock.h"

#include "base/formats.h"
#include "masters/catalogueeditor.h"
#include "masters/cataloguequeries.h"
#include "masters/cataloguereports.h"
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

const bool registeredProductSerial = WindowRegistry::add(
    QStringLiteral("ProductSerial"), WindowKind::Child, [] { return new ProductSerial; });

} // namespace

// The kinds come from the report's own drill-down definition, so this answer and the report cannot
// drift apart.
bool ProductSerial::opensKind(int tranType)
{
    return CatalogueReports::serialTrackingReport().drillDown.kinds.contains(tranType);
}

ProductSerial::ProductSerial(QWidget *parent)
    : ReportWindow(CatalogueReports::serialTrackingReport(), parent)
{
    using namespace CatalogueEditor;
    setObjectName(QStringLiteral("ProductSerial"));
    resize(sizeFromTwips(12600, 7800));
    openAtTopLeft(this); // in the top left corner of the main window's client area
    Label3 = makeHeading(this, QStringLiteral("Product Serial Tracking"));
    Label1 = makeLabel(this, QStringLiteral("Serial No."), 120, 540, 1000);
    SerialTxt = makeBox(this, 1200, 510, 3600, 0);
    TrackBttn = makeButton(this, QStringLiteral("Search"), 4920, 480, 1200);
    // Null entries fill the places before 5 and 6, which are the labels used here, so that both
    // can be reached by index.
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

    // The serial is read when the report asks for it, not when it is bound.
    bindParameter(QStringLiteral("serial"), [this] { return SerialTxt->text(); });
    followCurrentRow(TranType, QStringLiteral("TranType"));
    followCurrentRow(TranNo, QStringLiteral("TranNo"));
    connect(TrackBttn, &QPushButton::clicked, this, &ProductSerial::search);
    connect(TranNo, &QLineEdit::textChanged, this, &ProductSerial::showDaysPassed);
}

void ProductSerial::search()
{
    if (SerialTxt->text().isEmpty())
        return;
    ShowReport();
    TranLbl[5]->setText(QString::number(summary().rowCount) + QStringLiteral(" Records Found."));
    // Needed besides the textChanged connection: if the new current row has the same number as the
    // old one, say 15 and 15, the hidden box does not change and sends no signal.
    showDaysPassed();
}

void ProductSerial::showDaysPassed()
{
    if (TranNo->text().isEmpty())
        return;
    const QDate date =
        Formats::readStoredDate(currentValue(QStringLiteral("TranDate")).toString()).date;
    TranLbl[6]->setText(daysPassedText(date, Clock::today()));
}

void ProductSerial::openCurrent()
{
    openCurrentRow();
}

} // namespace meridex
