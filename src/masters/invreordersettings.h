#pragma once

#include "masters/invbulksettings.h"

namespace meridex {

// "Re-Order Quantity Level Settings": the reorder levels, changed cell by cell.
class InvReorderSettings : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvReorderSettings(QWidget *parent = nullptr);
};

} // namespace meridex
