#pragma once

#include <QtGlobal>

namespace meridex {

// What the carry-forward windows (OpeningFYAcc, OpeningFYInv) need of the opening window they
// were opened from.
class OpeningWindow
{
public:
    virtual ~OpeningWindow() = default;

    // The TranNo of the year's opening document the window shows (0 when there is none).
    virtual qint64 openingTranNo() const = 0;
    // An import begins: the window rests the buttons that write or reload and lets go of its
    // grid.
    virtual void importStarted() = 0;
    // The import has ended, written or not: the window reads its stored lines again, shows its
    // totals and wakes its buttons.
    virtual void importEnded() = 0;
};

} // namespace meridex
