#pragma once

#include <QSize>

class QApplication;
class QWidget;

namespace meridex {

// Fits a window to what it shows, once (later calls do nothing): every caption gets the room it
// needs (fitCaptions), then the window grows to hold all its controls; a window whose controls a
// layout places takes the size its layout asks for. The size it ends with is its layout size:
// the size the main window opens it at.
void fitWindow(QWidget *window);
// The size fitWindow() gave the window; invalid for a window it has not fitted.
QSize layoutSize(const QWidget *window);

// The program's look, set once on the application before any window is built: the Fusion style,
// the program's icon (windowlook.h), one-line boxes that stay one line (keepOneLine,
// boxfilters.h), the program's font (geometry.h) and fitWindow for every window the first time it is shown —
// top-level windows and windows inside an MDI area alike.
void setUpProgramLook(QApplication &application);

} // namespace meridex
