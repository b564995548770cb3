#pragma once

class QWidget;

namespace meridex {

// Brings window, standing in a frame of the main window's area, to the front where the operator
// sees it and its title: a minimised or shaded frame is shown normal, it becomes the area's
// active window and is raised, and a frame whose title bar lies partly outside the area's view
// (scrolled away, moved past an edge) moves until the title is in view. A window outside such a
// frame is raised and activated.
void bringToFront(QWidget *window);

} // namespace meridex
