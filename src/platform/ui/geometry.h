#pragma once

#include <QFont>
#include <QSize>

class QWidget;

namespace meridex {

// Windows are laid out from positions and sizes in twips, at 15 twips a pixel (96 dpi logical).
constexpr int TwipsPerPixel = 15;

int twipsToPixels(int twips); // rounded to the nearest pixel
QSize sizeFromTwips(int width, int height);

// Places a control at left, top with width and height, all in twips of its parent's client area.
void placeTwips(QWidget *widget, int left, int top, int width, int height);

// The font a window names ("MS Sans Serif", 8): the old bitmap sans-serif faces map to the
// platform's default sans-serif face; other families are kept, falling back to sans-serif.
QFont twipsFont(const QString &family, double points, bool bold = false, bool italic = false);

} // namespace meridex
