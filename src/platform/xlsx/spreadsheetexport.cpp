/*
 * Turns a report into an .xlsx file through libxlsxwriter, from the title down to the totals.
 * Model rows can first be copied into the sheet description; the export then takes the stored
 * rows, followed by those of the row source, and passes each value to a writer that picks the cell
 * type and format. Cell errors do not stop the export: the first is remembered and reported after
 * the workbook is closed. Running out of rows or a failing source does stop it, but the workbook
 * is still closed.
 */
#include "platform/xlsx/spreadsheetexport.h"

#include "base/formats.h"
#include "base/money.h"

#include <QAbstractItemModel>
#include <QDateTime>

#include <xlsxwriter.h>

namespace meridex {

namespace {

// The library counts rows from 0, so these are rows 1, 2, 4 and 5 of the sheet, with row 3 left
// empty.
constexpr lxw_row_t titleRow = 0;
constexpr lxw_row_t periodRow = 1;
constexpr lxw_row_t headingRow = 3;
constexpr lxw_row_t firstDataRow = 4;
constexpr lxw_color_t colourIndex5 = 0x0000FF; // the default palette's colour index 5 (blue)
constexpr int shortDateFormat = 14; // the built-in date format the reader shows in its own way
constexpr int dateTimeFormat = 22;
const char *const amountFormat = "#,##0.00;(#,##0.00)"; // as the windows show an amount

// A cell holds at most 32767 characters: a longer text is cut to fit, ending in a mark that says
// so, instead of failing the whole export. Counted in UTF-16 units (as the reader counts), which
// is never fewer than the writer's count of characters; a surrogate pair is not split.
constexpr qsizetype cellTextLimit = 32767;

// The mark is 37 characters long, so a longer text keeps its first 32730 units and comes to
// exactly 32767 with the mark. If unit 32730 is the first half of a surrogate pair it is dropped
// too, giving 32766.
QString fittedCellText(const QString &value)
{
    if (value.size() <= cellTextLimit)
        return value;
    const QString mark = QStringLiteral(" [cut: a cell holds 32767 characters]");
    qsizetype kept = cellTextLimit - mark.size();
    if (value.at(kept - 1).isHighSurrogate())
        --kept;
    return value.left(kept) + mark;
}

struct CellFormats
{
    lxw_format *heading = nullptr; // bold, blue
    lxw_format *bold = nullptr;
    lxw_format *date = nullptr;
    lxw_format *dateTime = nullptr;
    lxw_format *boldDate = nullptr;
    lxw_format *boldDateTime = nullptr;
    lxw_format *amount = nullptr;
    lxw_format *boldAmount = nullptr;
};

lxw_datetime toLxw(const Formats::StoredDate &when)
{
    const QDate d = when.date;
    const QTime t = when.time;
    // The library takes seconds as a fraction, so 30 s and 250 ms become 30.25.
    return lxw_datetime{d.year(), d.month(),  d.day(),
                        t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// Writes single cells and chooses their type and format. It holds only a reference to the formats,
// which must outlive it, and the formats themselves belong to the workbook, so nothing may be
// written after the workbook is closed.
class SheetWriter
{
public:
    SheetWriter(lxw_worksheet *sheet, const CellFormats &formats) : mSheet(sheet), mFormats(formats)
    {
    }

    lxw_error error() const { return mError; }

    void text(lxw_row_t row, lxw_col_t col, const QString &value, lxw_format *format)
    {
        if (value.isEmpty())
            return;
        keep(worksheet_write_string(mSheet, row, col, fittedCellText(value).toUtf8().constData(),
                                    format));
    }

    // Picks the cell type in a fixed order. A Text column is settled first, so its contents are
    // never read as numbers. Dates, booleans and numeric variants then go by their own type; what
    // is left is read as a string, tried as a number, then as a date, and otherwise written as
    // text. A label such as "Total" in an Amount column therefore still appears. Blank strings
    // leave the cell empty.
    void value(lxw_row_t row, lxw_col_t col, const QVariant &value, const ExportColumn &column,
               bool bold)
    {
        if (!value.isValid() || value.isNull())
            return;
        lxw_format *plain = bold ? mFormats.bold : nullptr;
        if (column.kind == ExportColumn::Kind::Text) {
            text(row, col, value.toString(), plain);
            return;
        }
        switch (value.typeId()) {
        case QMetaType::QDate: date(row, col, {value.toDate(), QTime(0, 0)}, bold); return;
        case QMetaType::QDateTime: {
            const QDateTime when = value.toDateTime();
            date(row, col, {when.date(), when.time()}, bold);
            return;
        }
        // Handled before the default case, where a boolean would convert to the number 1 or 0.
        case QMetaType::Bool:
            keep(worksheet_write_boolean(mSheet, row, col, value.toBool(), plain));
            return;
        case QMetaType::QString: break;
        default: {
            bool ok = false;
            const double read = value.toDouble(&ok);
            if (ok) {
                number(row, col, read, column, bold);
                return;
            }
            break;
        }
        }
        const QString s = value.toString();
        if (s.trimmed().isEmpty())
            return;
        bool ok = false;
        const double read = Formats::parseNumber(s, &ok);
        if (ok) {
            number(row, col, read, column, bold);
            return;
        }
        const Formats::StoredDate when = Formats::readStoredDate(s.trimmed());
        if (when.isValid()) {
            date(row, col, when, bold);
            return;
        }
        text(row, col, s, plain);
    }

private:
    // An amount or a quantity is written as the window shows it, to the cent or to the
    // quantity's places, so that no binary remainder of a sum (0.0100000000093132 for 0.01)
    // reaches the sheet.
    void number(lxw_row_t row, lxw_col_t col, double value, const ExportColumn &column, bool bold)
    {
        switch (column.kind) {
        case ExportColumn::Kind::Amount:
            keep(worksheet_write_number(mSheet, row, col, Money::roundCents(value),
                                        bold ? mFormats.boldAmount : mFormats.amount));
            return;
        case ExportColumn::Kind::Quantity:
            // + 0.0: a quantity rounded to nothing is 0, never -0.
            keep(worksheet_write_number(mSheet, row, col, Money::round(value, column.places) + 0.0,
                                        bold ? mFormats.bold : nullptr));
            return;
        // Typed columns land here and keep the full value; Text columns never reach this method.
        default:
            keep(worksheet_write_number(mSheet, row, col, value, bold ? mFormats.bold : nullptr));
        }
    }

    void date(lxw_row_t row, lxw_col_t col, const Formats::StoredDate &when, bool bold)
    {
        // A date and time at exactly midnight is shown as a date alone.
        const bool withTime = when.time != QTime(0, 0);
        lxw_format *format = withTime ? (bold ? mFormats.boldDateTime : mFormats.dateTime)
                                      : (bold ? mFormats.boldDate : mFormats.date);
        lxw_datetime dt = toLxw(when);
        keep(worksheet_write_datetime(mSheet, row, col, &dt, format));
    }

    // Keeps the first error only, so a later successful write cannot clear it and a later failure
    // cannot hide the original cause.
    void keep(lxw_error error)
    {
        if (mError == LXW_NO_ERROR)
            mError = error;
    }

    lxw_worksheet *mSheet;
    const CellFormats &mFormats;
    lxw_error mError = LXW_NO_ERROR;
};

CellFormats addFormats(lxw_workbook *book)
{
    CellFormats f;
    f.heading = workbook_add_format(book);
    format_set_bold(f.heading);
    format_set_font_color(f.heading, colourIndex5);
    f.bold = workbook_add_format(book);
    format_set_bold(f.bold);
    f.date = workbook_add_format(book);
    format_set_num_format_index(f.date, shortDateFormat);
    f.dateTime = workbook_add_format(book);
    format_set_num_format_index(f.dateTime, dateTimeFormat);
    f.boldDate = workbook_add_format(book);
    format_set_num_format_index(f.boldDate, shortDateFormat);
    format_set_bold(f.boldDate);
    f.boldDateTime = workbook_add_format(book);
    format_set_num_format_index(f.boldDateTime, dateTimeFormat);
    format_set_bold(f.boldDateTime);
    f.amount = workbook_add_format(book);
    format_set_num_format(f.amount, amountFormat);
    f.boldAmount = workbook_add_format(book);
    format_set_num_format(f.boldAmount, amountFormat);
    format_set_bold(f.boldAmount);
    return f;
}

} // namespace

bool writeXlsx(const ExportSheet &sheet, const QString &path, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Checked before the workbook exists, so there is nothing to release on this path, and the
    // column casts below stay in range.
    if (sheet.columns.size() > LXW_COL_MAX)
        return fail(QStringLiteral("The report has more columns than a worksheet can hold."));

    // Constant memory: each row goes to a temporary file as soon as the next one starts.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path.toUtf8().constData(), &options);
    if (!book)
        return fail(QStringLiteral("The workbook could not be created."));
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    const CellFormats formats = addFormats(book);
    SheetWriter writer(ws, formats);

    for (qsizetype c = 0; c < sheet.columns.size(); ++c) {
        const double width = sheet.columns.at(c).width;
        if (width > 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }
    // From here on rows are written strictly downwards: in constant memory mode a finished row has
    // left memory and cannot be written to again.
    writer.text(titleRow, 0, sheet.title, formats.heading);
    writer.text(periodRow, 0, sheet.periodRow, formats.heading);
    for (qsizetype c = 0; c < sheet.columns.size(); ++c)
        writer.text(headingRow, lxw_col_t(c), sheet.columns.at(c).heading, formats.bold);

    // The data, an empty row and the totals must all fit on the sheet.
    const qint64 rowsAfterData = sheet.totals.isEmpty() ? 0 : 2;
    QString failure;
    lxw_row_t row = firstDataRow;
    // Refuses a row that would leave no room for what follows. With totals, the last data row
    // allowed has index LXW_ROW_MAX - 3, then come the empty row and the totals at LXW_ROW_MAX -
    // 1, the last row there is. Values beyond the columns are ignored, and a short row leaves its
    // remaining cells empty.
    auto writeRow = [&](const QVariantList &values) {
        if (qint64(row) + rowsAfterData >= qint64(LXW_ROW_MAX)) {
            failure = QStringLiteral("The report has more rows than a worksheet can hold.");
            return false;
        }
        for (qsizetype c = 0; c < sheet.columns.size() && c < values.size(); ++c)
            writer.value(row, lxw_col_t(c), values.at(c), sheet.columns.at(c), false);
        ++row;
        return true;
    };
    bool complete = true;
    for (const QVariantList &values : sheet.rows) {
        if (!(complete = writeRow(values)))
            break;
    }
    if (complete && sheet.moreRows) {
        QVariantList values;
        // The same list is passed on each call without being cleared, so the source has to replace
        // the previous row's values rather than append to them.
        while (complete && sheet.moreRows(values, &failure))
            complete = writeRow(values);
        // The source returns false both at its end and on an error; only a reason left in failure
        // tells the two apart.
        complete = complete && failure.isEmpty();
    }
    if (complete && row > firstDataRow) {
        // row already stands one past the last data row, so adding 1 leaves an empty row between:
        // data at indexes 4 to 6 leaves row at 7 and puts the totals at 8.
        const lxw_row_t totalsRow = row + 1;
        for (qsizetype c = 0; c < sheet.columns.size() && c < sheet.totals.size(); ++c)
            writer.value(totalsRow, lxw_col_t(c), sheet.totals.at(c), sheet.columns.at(c), true);
    }

    const lxw_error written = writer.error();
    // Closing is also what assembles the file, so it can fail by itself. The reasons are reported
    // in order of cause: an incomplete set of rows, then a cell error, then the closing error.
    const lxw_error closed = workbook_close(book); // frees the workbook in every case
    if (!complete)
        return fail(failure);
    if (written != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(written)));
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    return true;
}

// The sheet's columns must be set before this call, since they decide which values are read. Rows
// already in the sheet are kept.
void appendModelRows(ExportSheet &sheet, const QAbstractItemModel &model)
{
    const int rowCount = model.rowCount();
    sheet.rows.reserve(sheet.rows.size() + rowCount);
    for (int r = 0; r < rowCount; ++r) {
        QVariantList values;
        values.reserve(sheet.columns.size());
        for (qsizetype c = 0; c < sheet.columns.size(); ++c) {
            const int source = sheet.columns.at(c).source < 0 ? int(c) : sheet.columns.at(c).source;
            const QModelIndex index = model.index(r, source);
            QVariant value = index.data(Qt::EditRole);
            if (!value.isValid())
                value = index.data(Qt::DisplayRole);
            // An invalid value is added as well, so that later values stay under their own
            // columns.
            values += value;
        }
        sheet.rows += values;
    }
}

} // namespace meridex
