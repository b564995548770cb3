#pragma once

#include "platform/ui/picklist.h"

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace meridex {

// The small pieces the trading windows (sale invoices, purchase bills) build their headers and
// totals from.
namespace TradingWindowParts {

// A caption placed in twips, one box high.
QLabel *caption(QWidget *window, const QString &text, int left, int top, int width);
// A text box placed in twips, holding at most maxLength characters.
QLineEdit *box(QWidget *window, int left, int top, int width, int maxLength = 100);
// A read-only, right-aligned box for a figure the window computes.
QLineEdit *lockedBox(QWidget *window, int left, int top, int width, bool shown = true);
// The whole text is a number (as the amount boxes show them).
std::optional<double> numberIn(const QString &text);
// The pick list rows of the chart accounts whose Level1ID is one of level1Ids: all of them
// by code, and those whose code and name contain the typed text (LIKE escaped).
PickList::Source accountSource(const QList<int> &level1Ids);

} // namespace TradingWindowParts
} // namespace meridex
