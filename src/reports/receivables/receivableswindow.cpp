/*
 * Gives the receivables and payables windows their size, heading and buttons, and puts the
 * window's own check in front of both report actions. The constructor only sizes and places the
 * window, so a derived class has to call addHeading and addButtons itself; Label5, ViewBttn and
 * PrintBttn stay null until then.
 */
#include "reports/receivables/receivableswindow.h"

#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowlook.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace meridex {

ReceivablesWindow::ReceivablesWindow(ReportDefinition definition, const QSize &size,
                                     QWidget *parent)
    : ReportWindow(std::move(definition), parent)
{
    resize(sizeFromTwips(size.width(), size.height()));
    openAtTopLeft(this);
}

void ReceivablesWindow::addHeading(const QString &text, int width)
{
    Label5 = addLabel(text, 120, 120, width);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
}

void ReceivablesWindow::addButtons(int left, int top)
{
    ViewBttn = addButton(QStringLiteral("Display"), left, top, 1200);
    // Starts 1320 after Display, which is 1200 wide, so 120 stays free between them: with left
    // 120, Display covers 120 to 1320 and Print 1440 to 2640.
    PrintBttn = addButton(QStringLiteral("Print"), left + 1320, top, 1200);
    connect(ViewBttn, &QPushButton::clicked, this, &ReceivablesWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &ReceivablesWindow::print);
}

void ReceivablesWindow::display()
{
    if (!refused(false))
        ShowReport();
}

void ReceivablesWindow::print()
{
    if (!refused(true)) {
        // Comes after the check, so a refused print does not reach the derived window's
        // preparation.
        beforePrint();
        PrintReport();
    }
}

TotalsStrip addTotalsStrip(ReportWindow *window, int top, int width, int height,
                           const QString &caption, int captionTop, int captionColumn)
{
    TotalsStrip strip;
    strip.frame = new QFrame(window);
    strip.frame->setFrameShape(QFrame::StyledPanel);
    placeTwips(strip.frame, 0, top, width, height);
    strip.caption = window->addLabel(caption, 0, captionTop, 1600, strip.frame);
    strip.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    strip.underColumns = new ColumnTotals(window->reportGrid());
    strip.underColumns->add(strip.caption, captionColumn);
    return strip;
}

} // namespace meridex
