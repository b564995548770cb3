#include "reports/receivables/realizationwindow.h"

#include "domain/session.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/pagedquerymodel.h"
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

const bool registeredSaleActivityReportInvoice =
    WindowRegistry::add(QStringLiteral("SaleActivityReportInvoice"), WindowKind::Child,
                        [] { return new RealizationWindow(Side::Receivables); })
    && WindowRegistry::add(QStringLiteral("PurchaseActivityReportInvoice"), WindowKind::Child,
                           [] { return new RealizationWindow(Side::Payables); });

} // namespace

RealizationWindow::RealizationWindow(Side side, QWidget *parent)
    : ReportWindow(Receivables::realizationReport(side), parent), mSide(side)
{
    const bool vendor = side == Side::Payables;
    setObjectName(vendor ? QStringLiteral("PurchaseActivityReportInvoice")
                         : QStringLiteral("SaleActivityReportInvoice"));
    resize(sizeFromTwips(16200, 9000));
    openAtTopLeft(this);
    Label5 = addLabel(windowTitle(), 120, 120, 6000);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    filters = new PartyFilters(this, side, 120, 540, 1900, 1900);
    ViewBttn = addButton(QStringLiteral("Display"), 8400, 1620, 1200);
    PrintBttn = addButton(QStringLiteral("Print"), 9720, 1620, 1200);

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 2040, 16200, 3000);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    placeTwips(frame, 0, 5080, 16200, 450);
    MLbl = addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol, 0, 75, 1600,
                    frame);
    MLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *underColumns = new ColumnTotals(DetailGrid);
    underColumns->add(MLbl, 2);
    const char *names[] = {"InvTxt", "RecTxt", "RetTxt", "WHTxt", "FloodTxt",
                           "STTxt",  "AdvTxt", "DisTxt", "BalTxt"};
    for (int i = 0; i < 9; ++i) {
        totals[i] = addTotalBox(definition().columns[3 + i].field, frame, 0, 60, 1200);
        totals[i]->setObjectName(QString::fromLatin1(names[i]));
        underColumns->add(totals[i], 3 + i);
    }

    Label2 = addLabel(QStringLiteral("Detail"), 0, 5580, 16200);
    setBackground(Label2, QColor(128, 128, 128));
    mSettlements = new ReportWindow(Receivables::settlementsReport(side), this);
    mSettlements->setAttribute(Qt::WA_DeleteOnClose, false);
    placeTwips(mSettlements, 0, 5880, 16200, 3000);
    DetailGrid2 = mSettlements->reportGrid();
    placeTwips(DetailGrid2, 0, 0, 16200, 2500);
    auto *frame2 = new QFrame(mSettlements);
    frame2->setFrameShape(QFrame::StyledPanel);
    placeTwips(frame2, 0, 2540, 16200, 450);
    MLbl2 = mSettlements->addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol,
                                   0, 75, 1600, frame2);
    MLbl2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *underColumns2 = new ColumnTotals(DetailGrid2);
    underColumns2->add(MLbl2, 2);
    const char *names2[] = {"InvTxt2",   "RecTxt2", "RetTxt2", "WHTxt2",
                            "FloodTxt2", "STTxt2",  "AdvTxt2", "DisTxt2"};
    for (int i = 0; i < 8; ++i) {
        const QString field = mSettlements->definition().columns[3 + i].field;
        totals2[i] = mSettlements->addTotalBox(field, frame2, 0, 60, 1200);
        totals2[i]->setObjectName(QString::fromLatin1(names2[i]));
        underColumns2->add(totals2[i], 3 + i);
    }

    DocNoTxt = hiddenBox(this);
    DateTxt = hiddenBox(this);
    PartyTxt = hiddenBox(this);
    followCurrentRow(DocNoTxt, vendor ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo"));
    followCurrentRow(DateTxt, QStringLiteral("TranDate"));
    followCurrentRow(PartyTxt, QStringLiteral("PartyCode"));
    LTranNo = hiddenBox(mSettlements);
    LTranType = hiddenBox(mSettlements);
    mSettlements->followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    mSettlements->followCurrentRow(LTranType, QStringLiteral("TranType"));

    // The settlement list reads the current invoice's key (a null value: no invoice).
    for (const char *field : {"DocNo", "TranDate", "VendorInvNo"}) {
        const QString name = QString::fromLatin1(field);
        const QString parameter = name == u"TranDate" ? QStringLiteral("tranDate")
                                  : name == u"DocNo"  ? QStringLiteral("docNo")
                                                      : QStringLiteral("vendorInvNo");
        mSettlements->bindParameter(parameter, [this, name] { return currentValue(name); });
    }
    mSettlements->bindParameter(QStringLiteral("party"),
                                [this] { return currentValue(QStringLiteral("PartyCode")); });
    connect(this, &ReportWindow::currentRowChanged, this, &RealizationWindow::ShowSettlements);
    connect(ViewBttn, &QPushButton::clicked, this, &RealizationWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &RealizationWindow::print);
    ShowReport();
}

void RealizationWindow::ShowSettlements()
{
    if (reportModel()->rowCount() == 0) {
        // No invoice: an empty list with its totals at 0.
        mSettlements->ShowReport();
        return;
    }
    if (DocNoTxt->text().isEmpty() || DateTxt->text().isEmpty() || PartyTxt->text().isEmpty())
        return;
    mSettlements->ShowReport();
}

void RealizationWindow::display()
{
    if (!filters->refused(false))
        ShowReport();
}

void RealizationWindow::print()
{
    if (!filters->refused(true))
        PrintReport();
}

} // namespace meridex
