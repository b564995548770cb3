#pragma once

#include <QFont>
#include <QList>
#include <QSize>

#include <functional>

class QPushButton;
class QWidget;

namespace meridex {

// Windows are laid out from positions and sizes in twips, at 15 twips a pixel (96 dpi logical).
constexpr int TwipsPerPixel = 15;

int twipsToPixels(int twips); // rounded to the nearest pixel
QSize sizeFromTwips(int width, int height);

// Places a control at left, top with width and height, all in twips of its parent's client area.
void placeTwips(QWidget *widget, int left, int top, int width, int height);

// One button of a command row: its width in twips and the gap after it (the row's gap when
// negative).
struct CommandButton
{
    QWidget *button;
    int width;
    int gapAfter = -1;
};
// Places a window's command row in twips: the buttons side by side from left at top, 390 high,
// gap apart. Returns the left edge after the last button and its gap.
int placeCommandRow(const QList<CommandButton> &row, int left, int top, int gap);
// The same with each button's width given by widthOf.
int placeCommandRow(const QList<QPushButton *> &row, int left, int top, int gap,
                    const std::function<int(const QPushButton *)> &widthOf);

// The one font of the program. The twips layouts were drawn for the narrow 8-point sans-serif
// face of the windows' design ("MS Sans Serif" and "Arial"); the program draws them in Liberation
// Sans, whose widths are those of Arial (the setup script installs it), falling back to Arimo,
// Arial and then the platform's sans-serif face. Captions that this face still does not fit get
// their room when a window is first shown (windowfit.h).
QFont programFont(double points = 8.0);

// The font a window names ("MS Sans Serif", 8): the design's sans-serif faces ("MS Sans Serif",
// "MS Shell Dlg", "System", "Arial", "Tahoma", "Verdana") are the program's font; other families
// are kept, falling back to the program's font.
QFont twipsFont(const QString &family, double points, bool bold = false, bool italic = false);

} // namespace meridex
