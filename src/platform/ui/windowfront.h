#pragma once

class QWidget;

namespace meridex {

// Brings window, standing in a frame of the main window's area, to the front where the operator
// sees it and its title: a minimised or shaded frame is shown normal, it becomes the area's
// active window and is raised, and a frame whose title bar lies partly outside the area's view
// (scrolled away, moved past an edge) moves until the title is in view. A window outside such a
// frame is raised and activated.
void bringToFront(QWidget *window);

// Places a window of its own (a modal window) that has not been shown yet at the top left corner
// of its screen's free area, its frame, title bar included, standing there: the window manager
// is asked to place the frame. (A window moved once shown asks for its inside there instead, and
// may have its title bar above the screen.) Parent::createModal keeps a window so placed where
// it is, rather than centring it.
void placeAtScreenTopLeft(QWidget *window);

} // namespace meridex
