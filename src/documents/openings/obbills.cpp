#include "documents/openings/openitemsdialog.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

// A supplier's open bills at the start of the year.
const bool registeredOBBills =
    WindowRegistry::add(QStringLiteral("OBBills"), WindowKind::Modal, [] {
        return new OpenItemsDialog(OpeningItems::Side::Payables, OpenItemsDialog::openingWindow());
    });

} // namespace

} // namespace meridex
