#pragma once

#include <functional>

class QWidget;

namespace meridex {

class Report;
struct PrintHeading;

// How a print-out is shown: its initialise hook runs, it is laid out and previewed modally,
// and its terminate hook runs when the preview closes. Tests install a presenter that takes the
// report instead of showing it (it must initialise and terminate the report itself).
namespace PrintOuts {

using Presenter = std::function<void(Report &report, QWidget *parent)>;

void show(Report &report, QWidget *parent);
void setPresenter(Presenter presenter); // an empty function restores the preview

// The heading and footer values of the signed-in company and user, taken once from the
// signed-in state before a print-out is built: the company's heading lines, the currency
// symbol, the user's name and the company's logo file in the working folder.
PrintHeading heading();

} // namespace PrintOuts
} // namespace meridex
