#pragma once

#include <functional>

class QWidget;

namespace meridex {

class Report;

// How a print-out is shown: its initialise hook runs, it is laid out and previewed modally,
// and its terminate hook runs when the preview closes. Tests install a presenter that takes the
// report instead of showing it (it must initialise and terminate the report itself).
namespace PrintOuts {

using Presenter = std::function<void(Report &report, QWidget *parent)>;

void show(Report &report, QWidget *parent);
void setPresenter(Presenter presenter); // an empty function restores the preview

} // namespace PrintOuts
} // namespace meridex
