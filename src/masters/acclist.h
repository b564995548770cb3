#pragma once

class QWidget;

namespace meridex {

// The account list print-out as the editors show it: reads Parent.CARst (filled by the
// "Chart" button), Parent.BizName and Parent.UName, shows the report modally and, when the
// preview closes, closes and releases Parent.CARst.
namespace AccList {

void show(QWidget *parent);

} // namespace AccList
} // namespace meridex
