#include "reports/receivables/partylistwindow.h"

#include "domain/session.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "reports/receivables/partyfilters.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

using Receivables::Side;
using Kind = PartyListWindow::Report;

template<Kind K, Side S>
bool addPartyList(const char *name)
{
    return WindowRegistry::add(QString::fromLatin1(name), WindowKind::Child,
                               [] { return new PartyListWindow(K, S); });
}

const bool registeredPartyLists =
    addPartyList<Kind::Activity, Side::Receivables>("SaleActivityReportParty")
    && addPartyList<Kind::Activity, Side::Payables>("PurchaseActivityReportParty")
    && addPartyList<Kind::Register, Side::Receivables>("ReceiptReport")
    && addPartyList<Kind::Register, Side::Payables>("PaymentReport");

ReportDefinition definitionOf(Kind report, Side side)
{
    return report == Kind::Activity ? Receivables::activityReport(side)
                                    : Receivables::registerReport(side);
}

} // namespace

PartyListWindow::PartyListWindow(Report report, Side side, QWidget *parent)
    : ReportWindow(definitionOf(report, side), parent)
{
    const bool vendor = side == Side::Payables;
    const bool activity = report == Report::Activity;
    setObjectName(
        activity ? (vendor ? QStringLiteral("PurchaseActivityReportParty")
                           : QStringLiteral("SaleActivityReportParty"))
                 : (vendor ? QStringLiteral("PaymentReport") : QStringLiteral("ReceiptReport")));
    resize(sizeFromTwips(16200, 8400));
    openAtTopLeft(this);
    const QString heading =
        activity || vendor ? windowTitle() : QStringLiteral("Recovery / Receipt Report");
    Label5 = addLabel(heading, 120, 120, 6000);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    filters = new PartyFilters(this, side, 120, 540, 1900, 1900);
    ViewBttn = addButton(QStringLiteral("Display"), 8400, 1620, 1200);
    PrintBttn = addButton(QStringLiteral("Print"), 9720, 1620, 1200);

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 2040, 16200, 5600);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("DetailTotals"));
    frame->setFrameShape(QFrame::StyledPanel);
    placeTwips(frame, 0, 7700, 16200, 450);
    MLbl =
        addLabel(activity ? QString(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol)
                          : QStringLiteral("Totals"),
                 0, 75, 1600, frame);
    MLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *underColumns = new ColumnTotals(DetailGrid);
    const QList<ReportColumn> &columns = definition().columns;
    underColumns->add(MLbl, activity ? 1 : 4);
    const QString names =
        activity
            ? QStringLiteral("InvTxt RetTxt RecTxt WHTxt FloodTxt STxt AdvTxt DisTxt CrTxt BalTxt")
            : QStringLiteral("TRec TWH TFT TGST TAdv TDis");
    const QList<ReportTotal> &sums = definition().totals;
    for (int i = 0; i < sums.size(); ++i) {
        QLineEdit *box = addTotalBox(sums[i].field, frame, 0, 60, 1200);
        box->setObjectName(names.section(u' ', i, i));
        totals << box;
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].field == sums[i].field)
                underColumns->add(box, c);
        }
    }
    if (!activity) {
        LTranNo = new QLineEdit(this);
        LTranNo->hide();
        LTranType = new QLineEdit(this);
        LTranType->hide();
        followCurrentRow(LTranNo, QStringLiteral("TranNo"));
        followCurrentRow(LTranType, QStringLiteral("TranType"));
    }
    connect(ViewBttn, &QPushButton::clicked, this, &PartyListWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &PartyListWindow::print);
    ShowReport();
}

void PartyListWindow::display()
{
    if (!filters->refused(false))
        ShowReport();
}

void PartyListWindow::print()
{
    if (!filters->refused(true))
        PrintReport();
}

} // namespace meridex
