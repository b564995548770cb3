/*
 * Adapts the sale invoice window to invoices without sales tax by giving the base class another
 * setup and changing what the setup cannot express. The base constructor builds and loads the
 * window first; the constructor here then adds the posted box, its event filter and a new focus
 * order. Printing and searching are replaced by this kind's own, while checking, saving and
 * deleting stay with SaleInvoices, which takes the kind from the setup.
 */
#include "documents/sales/saleinvoicessimple.h"

#include "documents/common/linegrid.h"
#include "documents/common/serialpanel.h"
#include "documents/sales/findsalessimple.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/simpleinvoiceprintouts.h"
#include "documents/common/printouts.h"
#include "base/formats.h"
#include "base/rights.h"
#include "shell/parent.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace meridex {

using namespace TradingWindowParts;

namespace {

const bool registeredSaleInvoicesSimple = WindowRegistry::add(
    QStringLiteral("SaleInvoicesSimple"), WindowKind::Child, [] { return new SaleInvoicesSimple; });

} // namespace

// Starts from the tax setup, so whatever is not assigned below, such as the default account or the
// 500 blank rows, is the same in both windows.
SaleInvoices::InvoiceSetup SaleInvoicesSimple::nonTaxSetup()
{
    InvoiceSetup invoice = taxSetup();
    DocumentDescriptor &descriptor = invoice.descriptor;
    descriptor.kind = SaleInvoice::NonTaxKind;
    descriptor.caption = QStringLiteral("Sale Invoices");
    descriptor.windowRight = Rights::SaleInvoicesNonTax;
    descriptor.postRight = Rights::PostSaleInvoicesNonTax;
    descriptor.viewRight = Rights::BrowseSaleInvoicesNonTax;
    // No to the re-post question only reloads the stored invoice.
    descriptor.repostNoSavesAgain = {};

    TradingSetup &setup = invoice.trading;
    setup.heading = QStringLiteral("SALE INVOICES (NON TAX)");
    // Also makes buildInvoiceAmounts show the amount in words.
    setup.taxColumns = false;
    invoice.footerColumn = QStringLiteral("invoicefooter");
    invoice.settingsWindow = QStringLiteral("InvoiceSettings");
    // A conversion puts its lines at the company's default location rather than the invoice's.
    descriptor.conversion.linesAtDefaultLocation = true;
    return invoice;
}

SaleInvoicesSimple::SaleInvoicesSimple(QWidget *parent) : SaleInvoices(nonTaxSetup(), parent)
{
    // Under the Post button the posted mark shows as a box that only the button changes.
    placePostedBox();
    PostOpt->setEnabled(false);
    PostOpt->show();
    PostBttn->installEventFilter(this);
    // The number box is passed over by Tab, and the invoice type comes last.
    DocNo->setFocusPolicy(Qt::ClickFocus);
    // Follows the order the base constructor set. PartyGST and PartyNTN are left out along with
    // DocNo, and the serial box stands between Received and LocationList; a control added to the
    // base window's order has to be entered here too.
    setFocusOrder({TrDate,
                   PartyCodeTxt,
                   PartyNameTxt,
                   PartyAddress,
                   PartyTel,
                   D1,
                   D1Dt,
                   D2,
                   D2Dt,
                   Terms,
                   IncomeCode,
                   IncomeAcc,
                   Grid,
                   AddTaxRate,
                   AddTax,
                   Discount,
                   Carriage,
                   Received,
                   SerialTxt->SerialBox,
                   LocationList,
                   EmpList,
                   Desc,
                   Conditions,
                   TermsDef,
                   CancelOption,
                   PrevBttn,
                   NextBttn,
                   CA,
                   CI,
                   AddBttn,
                   SaveBttn,
                   CancelBttn,
                   DelBttn,
                   PostBttn,
                   ConvertBttn2,
                   ConvertBttn3,
                   EditBttn,
                   RetBttn,
                   SetBttn,
                   PrintBill[0],
                   PrintBill[1],
                   InvTypeList});
}

SaleInvoicesSimple::~SaleInvoicesSimple() = default;

void SaleInvoicesSimple::placePostedBox()
{
    // Takes the button's left edge and width and starts at its lower edge: a button at y 600 and
    // 30 high puts the box at y 630. Both must share a parent for the coordinates to agree.
    PostOpt->setGeometry(PostBttn->x(), PostBttn->y() + PostBttn->height(), PostBttn->width(),
                         twipsToPixels(285));
}

bool SaleInvoicesSimple::eventFilter(QObject *watched, QEvent *event)
{
    // Moving PostOpt sends no move event to PostBttn, so this does not set itself off again. The
    // event still goes on to the base filter, whose result decides whether it is consumed.
    if (watched == PostBttn && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placePostedBox();
    return SaleInvoices::eventFilter(watched, event);
}

// The layout of the company's print setting reads the boxes, which still hold the saved
// invoice, and its saved lines; a setting that chooses none prints nothing.
void SaleInvoicesSimple::printDocument()
{
    SimpleInvoicePrintOuts::PrintedInvoice invoice;
    readPrintedValues(*this, invoice);
    // The totals are parsed back from the boxes and not computed again, so the printout carries
    // the figures on screen.
    invoice.grossTotal = Formats::parseNumber(GrTot->text());
    invoice.lineDiscounts = Formats::parseNumber(Disc->text());
    invoice.netAmounts = Formats::parseNumber(TExc->text());
    invoice.discount = Formats::parseNumber(Discount->text());
    invoice.conditions = Conditions->toPlainText();
    invoice.layout = session().InvoiceType;
    invoice.letterheadTopMargin = session().InvoiceTM;
    // The layout is tested first, so handOverLines is not called when nothing will print; the
    // dereference of forLayout below relies on a layout that passed.
    if (!SimpleInvoicePrintOuts::printsLayout(invoice.layout)
        || !handOverLines(invoice.lines, invoice.onEnd, QStringLiteral("Sale Invoice")))
        return;
    PrintOuts::show(*SimpleInvoicePrintOuts::forLayout(invoice), this);
}

void SaleInvoicesSimple::find()
{
    FindSalesSimple search(this, this);
    search.exec();
}

} // namespace meridex
