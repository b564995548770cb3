#pragma once

#include <QString>
#include <optional>

namespace meridex {

// What a check says when it refuses an action: the box's title and text, and the object name
// of the control that gets the focus afterwards (empty: the focus stays where it is).
struct CheckRefusal
{
    QString title;
    QString text;
    QString focus;
};

// A check returns a refusal, or nothing when the action may go on.
using CheckResult = std::optional<CheckRefusal>;

} // namespace meridex
