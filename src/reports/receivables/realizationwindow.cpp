/*
 * Shows invoices or bills in an upper grid and, in a second report window embedded below it, the
 * rows recorded under the current one. A change of the current row leads to ShowSettlements, which
 * runs the lower report again; that report takes its key from the upper grid through bound
 * parameters. The filters act on the upper list only, so settlements dated outside the chosen
 * period still appear under their invoice.
 */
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

const bool registeredRealizationWindows =
    addSideWindows<RealizationWindow>("SaleActivityReportInvoice", "PurchaseActivityReportInvoice");

} // namespace

RealizationWindow::RealizationWindow(Receivables::Side side, QWidget *parent)
    : ReceivablesWindow(Receivables::realizationReport(side), QSize(16200, 9000), parent),
      mSide(side)
{
    const bool vendor = side == Receivables::Side::Payables;
    setObjectName(vendor ? QStringLiteral("PurchaseActivityReportInvoice")
                         : QStringLiteral("SaleActivityReportInvoice"));
    addHeading(windowTitle(), 6000);
    filters = new PartyFilters(this, side, 120, 540, 1900, 1900);
    addButtons(8400, 1620);

    const QString totalsCaption = QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol;
    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 2040, 16200, 3000);
    const TotalsStrip strip = addTotalsStrip(this, 5080, 16200, 450, totalsCaption, 75, 2);
    MLbl = strip.caption;
    const char *names[] = {"InvTxt", "RecTxt", "RetTxt", "WHTxt", "FloodTxt",
                           "STTxt",  "AdvTxt", "DisTxt", "BalTxt"};
    // The first three columns are the invoice number, date and party, so the amounts start at
    // column 3 and box 8, the balance, lands on column 11. The names above must keep the column
    // order of realizationReport.
    for (int i = 0; i < 9; ++i) {
        totals[i] = addTotalBox(definition().columns[3 + i].field, strip.frame, 0, 60, 1200);
        totals[i]->setObjectName(QString::fromLatin1(names[i]));
        strip.underColumns->add(totals[i], 3 + i);
    }

    Label2 = addLabel(QStringLiteral("Detail"), 0, 5580, 16200);
    setBackground(Label2, QColor(128, 128, 128));
    mSettlements = new ReportWindow(Receivables::settlementsReport(side), this);
    // Closing the embedded window must not delete it, because mSettlements and the grid, label and
    // box pointers taken from it are used for as long as this window lives.
    mSettlements->setAttribute(Qt::WA_DeleteOnClose, false);
    placeTwips(mSettlements, 0, 5880, 16200, 3000);
    DetailGrid2 = mSettlements->reportGrid();
    placeTwips(DetailGrid2, 0, 0, 16200, 2500);
    const TotalsStrip strip2 = addTotalsStrip(mSettlements, 2540, 16200, 450, totalsCaption, 75, 2);
    MLbl2 = strip2.caption;
    const char *names2[] = {"InvTxt2",   "RecTxt2", "RetTxt2", "WHTxt2",
                            "FloodTxt2", "STTxt2",  "AdvTxt2", "DisTxt2"};
    // One box fewer than above, since settlement rows carry no balance: columns 3 to 10.
    for (int i = 0; i < 8; ++i) {
        const QString field = mSettlements->definition().columns[3 + i].field;
        totals2[i] = mSettlements->addTotalBox(field, strip2.frame, 0, 60, 1200);
        totals2[i]->setObjectName(QString::fromLatin1(names2[i]));
        strip2.underColumns->add(totals2[i], 3 + i);
    }

    DocNoTxt = hiddenBox(this);
    DateTxt = hiddenBox(this);
    PartyTxt = hiddenBox(this);
    // On the payables side this box holds the vendor's invoice number, although the settlement
    // query matches on DocNo as well.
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
        // The lambda reads the row when the parameter is asked for, so one binding serves
        // whichever invoice is current. On the receivables side settlementsQuery ignores
        // vendorInvNo.
        mSettlements->bindParameter(parameter, [this, name] { return currentValue(name); });
    }
    mSettlements->bindParameter(QStringLiteral("party"),
                                [this] { return currentValue(QStringLiteral("PartyCode")); });
    // Connected once the key boxes and parameters exist and before the first ShowReport, so that a
    // row change during that first run already fills the lower list.
    connect(this, &ReportWindow::currentRowChanged, this, &RealizationWindow::ShowSettlements);
    ShowReport();
}

void RealizationWindow::ShowSettlements()
{
    // With no current row the key parameters are null, and settlementsQuery then adds "AND 0",
    // which selects nothing. Testing the row count first keeps this case apart from an invoice
    // whose key is incomplete, which returns below without running the query.
    if (reportModel()->rowCount() == 0) {
        // No invoice: an empty list with its totals at 0.
        mSettlements->ShowReport();
        return;
    }
    if (DocNoTxt->text().isEmpty() || DateTxt->text().isEmpty() || PartyTxt->text().isEmpty())
        return;
    mSettlements->ShowReport();
}

bool RealizationWindow::refused(bool print)
{
    return filters->refused(print);
}

} // namespace meridex
