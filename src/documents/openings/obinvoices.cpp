#include "documents/openings/openitemsdialog.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

// A customer's open invoices at the start of the year.
const bool registeredOBInvoices =
    WindowRegistry::add(QStringLiteral("OBInvoices"), WindowKind::Modal, [] {
        return new OpenItemsDialog(OpeningItems::Side::Receivables,
                                   OpenItemsDialog::openingWindow());
    });

} // namespace

} // namespace meridex
