#pragma once

#include "reports/receivables/receivablesreports.h"
#include "platform/ui/windowregistry.h"
#include "reportframe/reportwindow.h"

class QFrame;

namespace meridex {

class ColumnTotals;

// A receivables or payables report window: its heading, and Display and Print, each after the
// window's check of its choices. A child window of the main window.
class ReceivablesWindow : public ReportWindow
{
    Q_OBJECT

public:
    QLabel *Label5 = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;

    void display();
    void print();

protected:
    // size: the window's width and height in twips.
    ReceivablesWindow(ReportDefinition definition, const QSize &size, QWidget *parent);

    // The heading at the top left, width twips wide.
    void addHeading(const QString &text, int width);
    // Display and Print side by side from left at top.
    void addButtons(int left, int top);
    // True when the choices make no report to display (print false) or to print; the window
    // has said why.
    virtual bool refused(bool print) = 0;
    // Just before the print-out is made.
    virtual void beforePrint() {}
};

// The framed strip under a report grid that holds its totals: frame at top, width and height
// twips, caption ("Totals" and the like) right-aligned in its first 1600 twips at captionTop,
// under the grid's captionColumn. The window adds its total boxes to frame and underColumns.
struct TotalsStrip
{
    QFrame *frame = nullptr;
    QLabel *caption = nullptr;
    ColumnTotals *underColumns = nullptr;
};
TotalsStrip addTotalsStrip(ReportWindow *window, int top, int width, int height,
                           const QString &caption, int captionTop, int captionColumn);

// Registers the receivables and the payables window of Window under their names.
template<typename Window>
bool addSideWindows(const char *receivables, const char *payables)
{
    return WindowRegistry::add(QString::fromLatin1(receivables), WindowKind::Child,
                               [] { return new Window(Receivables::Side::Receivables); })
           && WindowRegistry::add(QString::fromLatin1(payables), WindowKind::Child,
                                  [] { return new Window(Receivables::Side::Payables); });
}

} // namespace meridex
