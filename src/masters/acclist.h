#pragma once

class QWidget;

namespace meridex {

// The account list print-out as the editors show it: over Parent.CARst (filled by the "Chart"
// button), with the signed-in heading values, shown modally; when the preview closes,
// Parent.CARst is closed and released.
namespace AccList {

void show(QWidget *parent);

} // namespace AccList
} // namespace meridex
