/*
 * Reads one moment shared by the whole program: while a valid one is held, now() returns it and
 * today() its date, otherwise both follow the system clock.
 */
#include "base/clock.h"

namespace meridex {

namespace {

QDateTime &fixedMoment()
{
    static QDateTime moment; // invalid: the system clock
    return moment;
}

} // namespace

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    const QDateTime &fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

Clock::Fixed::Fixed(const QDateTime &moment) : mPrevious(fixedMoment())
{
    fixedMoment() = moment;
}

Clock::Fixed::~Fixed()
{
    fixedMoment() = mPrevious;
}

} // namespace meridex
