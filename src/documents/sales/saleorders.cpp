/*
 * Turns the quotation window into the sale order window by changing its setup, and routes
 * checking, saving and deleting to SaleOrder. The constructor passes saleOrderSetup to the
 * Quotations base, which supplies the screen, its values and the connection. Check and save each
 * read the screen through orderValues, where orderOf turns the quotation's values into an order.
 */
#include "documents/sales/saleorders.h"

#include "documents/sales/findso.h"
#include "documents/sales/quotation.h"
#include "documents/sales/saleorder.h"
#include "documents/sales/saleorderprintout.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

// The constant exists for its initialiser, which registers the window while the program starts;
// the lambda creates a window only when it is called.
const bool registeredSaleOrders = WindowRegistry::add(
    QStringLiteral("SaleOrders"), WindowKind::Child, [] { return new SaleOrders; });

} // namespace

Quotations::Setup SaleOrders::saleOrderSetup()
{
    // Starts from the quotation's setup, so whatever is not changed below stays as a quotation has
    // it.
    Setup setup = quotationSetup();
    setup.descriptor.kind = SaleOrder::Kind;
    setup.descriptor.caption = QStringLiteral("Sale Orders");
    setup.descriptor.numberDigits = 8;
    setup.descriptor.windowRight = Rights::SaleOrders;
    setup.descriptor.viewRight = Rights::BrowseSaleOrders;
    setup.trading.heading = QStringLiteral("SALE ORDERS");
    setup.referenceCaption = QStringLiteral("Customer Order Ref.");
    setup.referenceDefault.clear();
    setup.referenceRefusal = SaleOrder::referenceRefusal();
    setup.referenceDateCaption = QStringLiteral("Delivery Date");
    setup.contactShown = false;
    setup.registrationShown = true;
    // The item pick list stands alone: an order shows no item panel.
    setup.itemPanelShown = false;
    setup.conditionsColumn.clear();
    setup.settingsWindow.clear();
    setup.wordsOfTotalInclTax = false;
    setup.layoutFromQuoteType = false;
    // An order converts into a challan or either invoice, not into another order.
    setup.descriptor.conversion.source = *SaleConversion::routes().source(SaleOrder::Kind);
    // Only the address is kept here, so the object that routes() refers to must outlive the setup.
    setup.descriptor.conversion.side = &SaleConversion::routes();
    setup.conversions.removeIf([](const Conversion &conversion) {
        return conversion.target.targetKind == DocKind::SaleOrder;
    });
    setup.printOut = [](const QuotationPrintOuts::Quotation &order) {
        return QuotationPrintOuts::SaleOrderPrintOut(order);
    };
    setup.search = [](DocumentHandOver *window, QWidget *parent) -> DocumentSearch * {
        return new FindSO(window, parent);
    };
    return setup;
}

// saleOrderSetup is static, so it can run here before the base part of the window exists.
SaleOrders::SaleOrders(QWidget *parent) : Quotations(saleOrderSetup(), parent)
{
    setObjectName(QStringLiteral("SaleOrders"));
}

SaleOrder::Values SaleOrders::orderValues() const
{
    return orderOf(values());
}

SaleOrder::Values SaleOrders::orderOf(const Quotation::Values &shown)
{
    SaleOrder::Values order;
    // The cast assigns only the part both kinds of document share; the order's own fields are
    // untouched by it, and the two that the screen supplies are filled in below.
    static_cast<CustomerDocument::Values &>(order) = shown;
    order.orderRef = shown.subject;
    order.deliveryDate = shown.validTill;
    return order;
}

SaveCheck SaleOrders::checkDocument(const DocumentInputs &inputs)
{
    SaleOrder::Values order = orderValues();
    return SaleOrder::check(connection(), order, inputs);
}

std::optional<SavedDocument> SaleOrders::saveDocument(const SaveContext &context, QString *error)
{
    // The order is read from the screen again, not taken over from checkDocument.
    SaleOrder::Values order = orderValues();
    const auto saved =
        SaleOrder::save(connection(), order, context, saleConversionRequest(), error);
    // A failed save returns here, before setConverted, so the window's conversion state changes
    // only after a successful save.
    if (!saved)
        return std::nullopt;
    setConverted(saved->converted);
    return *saved;
}

QString SaleOrders::deleteRefusal(qint64 tranNo)
{
    return SaleOrder::deleteRefusal(connection(), tranNo);
}

bool SaleOrders::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return SaleOrder::remove(connection(), tranNo, refusal, error);
}

} // namespace meridex
