#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace meridex {

// Runs a step on a full disk: in a child process, `folder` (an existing, empty folder) becomes a
// small in-memory file system of its own, mounted in a mount namespace private to the child (the
// rest of the machine never sees it). `prepare` puts there what the step needs, then the disk is
// filled to its last byte, and with `noFileLeft` to its last file too; then `step` runs and its
// text comes back. Nothing the child does reaches the test's own process, so the step returns
// what to check as text rather than asserting.
//
// nullopt, with *whyNot, when this machine lets the test mount no file system (it runs neither
// as root nor where user namespaces are allowed); the test then skips.
std::optional<QString> onFullDisk(const QString &folder, const std::function<void()> &prepare,
                                  bool noFileLeft, const std::function<QString()> &step,
                                  QString *whyNot);

} // namespace meridex
