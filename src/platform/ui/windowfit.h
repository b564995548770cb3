#pragma once

#include <QSize>

class QApplication;
class QWidget;

namespace meridex {

// Fits a window to what it shows, once (later calls do nothing): every caption gets the room it
// needs (fitCaptions), then the window grows to hold all its controls; a window whose controls a
// layout places takes the size its layout asks for. A window of its own (a dialog) is then at
// least as wide as its title needs (titleBarWidth). The size it ends with is its layout size:
// the size the main window opens it at.
void fitWindow(QWidget *window);
// The size fitWindow() gave the window; invalid for a window it has not fitted.
QSize layoutSize(const QWidget *window);

// The width a title bar needs to show the window's title whole, whatever window manager draws
// it: the title in a bold 10-point face (the program's or the desktop's, the wider), and on each
// side the room of the minimise, maximise and close boxes (openbox centres the title on the
// whole bar). fitWindow gives a window of its own at least this width.
int titleBarWidth(const QWidget *window);

// The program's look, set once on the application before any window is built: the Fusion style,
// the program's icon (windowlook.h), one-line boxes that stay one line (keepOneLine,
// boxfilters.h), the program's font (geometry.h) and fitWindow for every window the first time it is shown —
// top-level windows and windows inside an MDI area alike.
void setUpProgramLook(QApplication &application);

} // namespace meridex
