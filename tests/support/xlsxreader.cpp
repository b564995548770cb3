/*
 * Extracts a workbook's parts with unzip and turns one sheet's XML into maps of cells and column
 * widths. load() parses the styles and shared strings first, since the sheet's cells refer to both
 * by index, then makes one pass over the sheet. The lookup methods answer from the maps it leaves,
 * and a new load() clears them, so lookups describe only the latest file.
 */
#include "xlsxreader.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Returns the bytes of one archive entry, which unzip -p writes to standard output with nothing
// added. A failure gives an empty array, and error is written only when it is not null.
QByteArray member(const QString &path, const QString &name, QString *error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("unzip failed for %1: %2")
                         .arg(name, QString::fromUtf8(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

// Serves both as a font entry, with only bold and colour filled in, and as a finished cell style,
// which is a copy of its font plus the number format.
struct Style
{
    bool bold = false;
    QString colour;
    int numberFormat = 0;
    QString numberFormatCode;
};

// The result keeps the order of the cellXfs entries, because a cell's s attribute is an index into
// it. The section flags matter since xf also occurs in cellStyleXfs, and color in fills and
// borders; those must not add or alter entries. An rgb of FFC00000 becomes C00000, without the
// alpha pair.
QList<Style> readStyles(const QByteArray &xml)
{
    QList<Style> fonts;
    QList<Style> styles;
    QHash<int, QString> codes; // the workbook's own number formats by id
    QXmlStreamReader r(xml);
    bool inFonts = false;
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        const auto name = r.name();
        if (r.isStartElement()) {
            if (name == u"fonts")
                inFonts = true;
            else if (name == u"cellXfs")
                inCellXfs = true;
            else if (inFonts && name == u"font")
                fonts += Style();
            else if (inFonts && name == u"b" && !fonts.isEmpty())
                fonts.last().bold = true;
            else if (inFonts && name == u"color" && !fonts.isEmpty()
                     && r.attributes().hasAttribute(QLatin1StringView("rgb")))
                fonts.last().colour =
                    r.attributes().value(QLatin1StringView("rgb")).toString().right(6).toUpper();
            else if (name == u"numFmt")
                codes.insert(r.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                             r.attributes().value(QLatin1StringView("formatCode")).toString());
            else if (inCellXfs && name == u"xf") {
                Style s = fonts.value(r.attributes().value(QLatin1StringView("fontId")).toInt());
                s.numberFormat = r.attributes().value(QLatin1StringView("numFmtId")).toInt();
                // Relies on the numFmt elements standing ahead of cellXfs; a built-in format has
                // no entry there and gets an empty code.
                s.numberFormatCode = codes.value(s.numberFormat);
                styles += s;
            }
        } else if (r.isEndElement()) {
            if (name == u"fonts")
                inFonts = false;
            else if (name == u"cellXfs")
                inCellXfs = false;
        }
    }
    return styles;
}

// Each si is one string, and the text of its t elements is joined, so runs "Net " and "total" give
// "Net total". An entry is added even for an si without text, which keeps the later indexes right.
QStringList readSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si")
            strings += QString();
        else if (r.isStartElement() && r.name() == u"t" && !strings.isEmpty())
            strings.last() += r.readElementText();
    }
    return strings;
}

} // namespace

bool XlsxReader::load(const QString &path, QString *error)
{
    mCells.clear();
    mWidths.clear();
    const QByteArray sheet = member(path, QStringLiteral("xl/worksheets/sheet1.xml"), error);
    if (sheet.isEmpty())
        return false;
    const QList<Style> styles = readStyles(member(path, QStringLiteral("xl/styles.xml"), error));
    // A sheet without strings has no shared-strings part.
    const QStringList strings =
        sheet.contains("t=\"s\"")
            ? readSharedStrings(member(path, QStringLiteral("xl/sharedStrings.xml"), error))
            : QStringList();

    QXmlStreamReader r(sheet);
    QString reference;
    QString type;
    Cell current;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        if (name == u"col") {
            const int min = r.attributes().value(QLatin1StringView("min")).toInt();
            const int max = r.attributes().value(QLatin1StringView("max")).toInt();
            for (int c = min; c <= max; ++c)
                mWidths[c] = r.attributes().value(QLatin1StringView("width")).toDouble();
        } else if (name == u"c") {
            reference = r.attributes().value(QLatin1StringView("r")).toString();
            type = r.attributes().value(QLatin1StringView("t")).toString();
            // A cell without an s attribute yields 0 and so takes the first style.
            const Style style = styles.value(r.attributes().value(QLatin1StringView("s")).toInt());
            current = Cell();
            current.bold = style.bold;
            current.colour = style.colour;
            current.numberFormat = style.numberFormat;
            current.numberFormatCode = style.numberFormatCode;
        } else if (name == u"v" || (name == u"t" && type == u"inlineStr")) {
            const QString v = r.readElementText();
            if (type == u"s") {
                current.text = strings.value(v.toInt());
            } else if (type.isEmpty() || type == u"n") {
                current.text = v;
                current.isNumber = true;
                current.number = v.toDouble();
            } else {
                current.text = v;
            }
            // Stored only once a value is read, so a cell with formatting but no content never
            // enters the map.
            mCells[reference] = current;
        }
    }
    if (r.hasError()) {
        if (error)
            *error = r.errorString();
        return false;
    }
    return true;
}

const XlsxReader::Cell *XlsxReader::cell(const QString &reference) const
{
    const auto it = mCells.constFind(reference);
    // The pointer leads into mCells, so it must not be used after the next load().
    return it == mCells.cend() ? nullptr : &it.value();
}

QString XlsxReader::text(const QString &reference) const
{
    const Cell *c = cell(reference);
    return c ? c->text : QString();
}

// Column letters are dropped, so A12 and C12 both give 12 and the set keeps one; its order is
// arbitrary, hence the sort.
QList<int> XlsxReader::rows() const
{
    QSet<int> numbers;
    static const QRegularExpression digits(QStringLiteral("\\d+$"));
    for (auto it = mCells.cbegin(); it != mCells.cend(); ++it)
        numbers.insert(digits.match(it.key()).captured().toInt());
    QList<int> sorted(numbers.cbegin(), numbers.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

double XlsxReader::columnWidth(int column) const
{
    return mWidths.value(column, 0.0);
}
