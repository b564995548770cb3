/*
 * Wraps a text box that can be swapped once for a date picker. Whether mPicker is set decides
 * which of the two each accessor reads or writes. The swap does not carry over typed text, so
 * usePicker() belongs before any value is set.
 */
#include "documents/common/referencedate.h"

#include "base/clock.h"
#include "base/formats.h"
#include "platform/ui/boxfilters.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>

namespace meridex {

ReferenceDate::ReferenceDate(QWidget *window) : QWidget(window)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mEdit = new QLineEdit(this);
    layout->addWidget(mEdit);
    // Focus given to this widget goes on to the inner box, so callers can treat it as a single
    // control.
    setFocusProxy(mEdit);
    setFocusPolicy(mEdit->focusPolicy());
    selectAllOnFocus(mEdit);
}

void ReferenceDate::usePicker()
{
    // A repeated call keeps the picker and the date it shows.
    if (mPicker)
        return;
    mPicker = new QDateEdit(this);
    mPicker->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    acceptTypedDates(mPicker);
    mPicker->setCalendarPopup(true);
    mPicker->setDateRange(Clock::earliestDate(), Clock::latestDate());
    mPicker->setDate(Clock::today());
    layout()->replaceWidget(mEdit, mPicker);
    // Replacing it in the layout leaves the box a visible child, so it is hidden; it is not
    // deleted, as edit() still returns it.
    mEdit->hide();
    setFocusProxy(mPicker);
}

QString ReferenceDate::text() const
{
    return mPicker ? mPicker->date().toString(Qt::ISODate) : mEdit->text();
}

void ReferenceDate::setText(const QString &text)
{
    if (!mPicker) {
        mEdit->setText(text);
        return;
    }
    const QDate date = Formats::parseTypedDate(text);
    if (date.isValid())
        mPicker->setDate(date);
}

void ReferenceDate::clear()
{
    if (mPicker)
        mPicker->setDate(Clock::today());
    else
        mEdit->clear();
}

QDate ReferenceDate::date() const
{
    return mPicker ? mPicker->date() : Formats::parseTypedDate(mEdit->text());
}

void ReferenceDate::setDate(const QDate &date)
{
    // An invalid date leaves the picker unchanged but empties the text box, since it formats as
    // empty text.
    if (mPicker)
        mPicker->setDate(date);
    else
        mEdit->setText(date.toString(QStringLiteral("dd-MM-yyyy")));
}

} // namespace meridex
