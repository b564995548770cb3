#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The one design of the stock documents' search windows (FindAddAdjustments,
// FindReduceAdjustments, FindTransfers): the kind's documents of the year and company with
// their location (a transfer's two and its employee), searched by serial number, date, remarks
// anywhere in them, or amount.
namespace StockSearch {

// caption: the window's; heading: its title; kind: 45, 47 or 43; right: needed to open a
// document.
SearchDescriptor descriptor(int kind, const QString &caption, const QString &heading, int right);

} // namespace StockSearch
} // namespace meridex
