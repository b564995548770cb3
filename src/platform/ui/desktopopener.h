#pragma once

#include <QString>
#include <functional>

namespace meridex {

// Opens a file written for the operator (an exported workbook) in the desktop's program for
// its kind, without waiting for that program. Where the desktop's opener runs as a program of
// its own ("xdg-open"), its failure comes late, when it has looked for a program and found
// none: failed then runs from the event loop with the reason; a missing opener or one that
// cannot start fails at once. An opener still running after a while has opened the file (it
// waits for the program it started) and is left to run.
void openInDesktop(const QString &path, const std::function<void(const QString &reason)> &failed);

// Stands in another opener program (given the file as its one argument); an empty name
// restores the desktop's. For tests.
void setDesktopOpener(const QString &program);

} // namespace meridex
