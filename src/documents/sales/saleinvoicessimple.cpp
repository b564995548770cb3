#include "documents/sales/saleinvoicessimple.h"

#include "documents/common/linegrid.h"
#include "documents/common/serialpanel.h"
#include "documents/sales/findsalessimple.h"
#include "documents/sales/saleinvoice.h"
#include "domain/rights.h"
#include "platform/ui/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace meridex {

using namespace TradingWindowParts;

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("SaleInvoicesSimple"),
                                            WindowKind::Child,
                                            [] { return new SaleInvoicesSimple; });

} // namespace

SaleInvoices::InvoiceSetup SaleInvoicesSimple::nonTaxSetup()
{
    InvoiceSetup invoice = taxSetup();
    DocumentDescriptor &descriptor = invoice.descriptor;
    descriptor.kind = SaleInvoice::NonTaxKind;
    descriptor.caption = QStringLiteral("Sale Invoices");
    descriptor.postRight = Rights::PostSaleInvoicesNonTax;
    descriptor.viewRight = Rights::BrowseSaleInvoicesNonTax;
    // No to the re-post question only reloads the stored invoice.
    descriptor.repostNoSavesAgain = {};

    TradingSetup &setup = invoice.trading;
    setup.heading = QStringLiteral("SALE INVOICES (NON TAX)");
    setup.taxColumns = false;
    invoice.footerColumn = QStringLiteral("invoicefooter");
    invoice.settingsWindow = QStringLiteral("InvoiceSettings");
    invoice.conversionAtDefaultLocation = true;
    return invoice;
}

SaleInvoicesSimple::SaleInvoicesSimple(QWidget *parent)
    : SaleInvoices(nonTaxSetup(), parent)
{
    // The number box is passed over by Tab, and the invoice type comes last.
    DocNo->setFocusPolicy(Qt::ClickFocus);
    setFocusOrder({TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, D1, D1Dt, D2,
                   D2Dt, Terms, IncomeCode, IncomeAcc, Grid, AddTaxRate, AddTax, Discount,
                   Carriage, Received, SerialTxt->SerialBox, LocationList, EmpList, Desc,
                   Conditions, TermsDef, CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn,
                   SaveBttn, CancelBttn, DelBttn, PostBttn, ConvertBttn2, ConvertBttn3, EditBttn,
                   RetBttn, SetBttn, PrintBill[0], PrintBill[1], InvTypeList});
}

SaleInvoicesSimple::~SaleInvoicesSimple() = default;

void SaleInvoicesSimple::printDocument()
{
}

void SaleInvoicesSimple::find()
{
    FindSalesSimple search(this, this);
    search.exec();
}

} // namespace meridex
