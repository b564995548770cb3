#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLineEdit;

namespace meridex {

// The "Dated" box beside a reference number (an order, a challan, a vendor's invoice). Most
// documents take the date as typed text, printed as typed; a return note picks the date of the
// document it returns, which must be a date. One control under one name serves both: a text box,
// or after usePicker() a date picker in its place (day-month-year, calendar, typed dates).
class ReferenceDate : public QWidget
{
    Q_OBJECT

public:
    explicit ReferenceDate(QWidget *window);

    // Turns the box into a picker showing today.
    void usePicker();
    bool isPicker() const { return mPicker != nullptr; }

    // The text box: what was typed. The picker: its date as "yyyy-MM-dd".
    QString text() const;
    // The text box takes text as it stands; the picker takes the date text holds (ISO or
    // day-month-year) and keeps its date when text holds none.
    void setText(const QString &text);
    // Empties the text box; the picker shows today.
    void clear();

    // The picker's date; of the text box, the date its text holds (invalid when none).
    QDate date() const;
    void setDate(const QDate &date);

    QLineEdit *edit() const { return mEdit; }
    QDateEdit *picker() const { return mPicker; }

private:
    QLineEdit *mEdit = nullptr;
    QDateEdit *mPicker = nullptr;
};

} // namespace meridex
