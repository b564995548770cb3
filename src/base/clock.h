#pragma once

#include <QDate>
#include <QDateTime>

namespace meridex {

// The one clock of the program: every "today" and "now" comes from here, never from the
// system date directly, so that tests can run the program at a moment of their choosing.
class Clock
{
public:
    static QDate today();
    static QDateTime now();

    // The range of every date box: no real date falls after its end.
    static QDate earliestDate() { return QDate(2000, 1, 1); }
    static QDate latestDate() { return QDate(9999, 12, 31); }

    // Holds the clock at a moment for the lifetime of the object (tests); the moment stands
    // still. Nested holds restore the previous one.
    class Fixed
    {
    public:
        explicit Fixed(const QDateTime &moment);
        ~Fixed();
        Fixed(const Fixed &) = delete;
        Fixed &operator=(const Fixed &) = delete;

    private:
        QDateTime mPrevious;
    };
};

} // namespace meridex
