#pragma once

#include "documents/common/documentsearch.h"

namespace meridex::ChallanSearch {

// The one design of the delivery challan and outward gate pass search windows (FindDC,
// FindOGP): the kind's documents of the year by number, searched by number, date, the
// customer's order reference, customer, vehicle or driver.
SearchDescriptor descriptor(int kind, const QString &caption, const QString &heading, int right);

} // namespace meridex::ChallanSearch
