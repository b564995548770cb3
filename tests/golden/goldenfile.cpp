/*
 * Turns laid-out pages and parsed workbooks into plain lines of text, then compares such text with
 * a stored file or rewrites that file. pagesText and workbookText only build strings, while
 * expectMatches is the one function here that reaches the disk. The helpers in the unnamed
 * namespace fix the spelling of each field, so a change to one of them alters every stored file
 * that shows the field.
 */
#include "goldenfile.h"

#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace meridex::GoldenFile {

namespace {

QString number(qreal value)
{
    // Whole units only, so 119.98 and 120.01 both read 120 and small floating-point differences
    // stay out of the text.
    return QString::number(qRound(value));
}

QString rectText(const QRectF &rect)
{
    // Width and height are rounded apart from the corner: left 0.4 with width 10.4 reads 0 and 10,
    // though the right edge at 10.8 would round to 11.
    return number(rect.left()) + u',' + number(rect.top()) + u' ' + number(rect.width()) + u'x'
           + number(rect.height());
}

QString fontText(const ReportFont &font)
{
    // Styles follow in a fixed order and a plain font adds none: Arial of size 9, bold and
    // underlined, reads "Arial 9 bold underline".
    QString text = font.family + u' ' + QString::number(font.size);
    if (font.bold)
        text += QStringLiteral(" bold");
    if (font.italic)
        text += QStringLiteral(" italic");
    if (font.underline)
        text += QStringLiteral(" underline");
    return text;
}

QString alignmentText(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left: return QStringLiteral("left");
    case Alignment::Centre: return QStringLiteral("centre");
    case Alignment::Right: return QStringLiteral("right");
    }
    // Reached by a value with no case above; the field is then left empty.
    return {};
}

QString colourText(const QColor &colour)
{
    // An invalid QColor also answers name() with #000000, so without this test an unset colour
    // would read as black.
    return colour.isValid() ? colour.name() : QStringLiteral("none");
}

QString itemText(const PageItem &item)
{
    const QString head = item.band + QStringLiteral(" | ");
    switch (item.kind) {
    case PageItem::Kind::Line:
        // A line is given by its two end points, not by a size as the other kinds are.
        return head + QStringLiteral("line ") + item.name + QStringLiteral(" | ")
               + number(item.rect.left()) + u',' + number(item.rect.top()) + QStringLiteral(" to ")
               + number(item.rect.right()) + u',' + number(item.rect.bottom())
               + QStringLiteral(" | ") + QString::number(item.lineWidth) + u' '
               + colourText(item.color);
    case PageItem::Kind::Box:
        return head + QStringLiteral("box ") + item.name + QStringLiteral(" | ")
               + rectText(item.rect) + QStringLiteral(" | ") + QString::number(item.lineWidth)
               + u' ' + colourText(item.color);
    case PageItem::Kind::Fill:
        return head + QStringLiteral("fill ") + item.name + QStringLiteral(" | ")
               + rectText(item.rect) + QStringLiteral(" | ") + colourText(item.color);
    case PageItem::Kind::Picture:
        return head + QStringLiteral("picture ") + item.name + QStringLiteral(" | ")
               + rectText(item.rect);
    // Text leaves the switch because one item can give several lines, built below.
    case PageItem::Kind::Text: break;
    }
    QStringList lines;
    const QStringList texts = item.text.split(u'\n');
    for (int i = 0; i < texts.size(); ++i) {
        // The first line keeps the item's own height and later ones take lineHeight. With top 100,
        // height 240 and lineHeight 200, two lines read top 100 height 240, then top 300 height
        // 200. Empty text still gives one line, since split returns one empty part.
        const QRectF line(item.rect.left(), item.rect.top() + i * item.lineHeight,
                          item.rect.width(), i == 0 ? item.rect.height() : item.lineHeight);
        lines << head + QStringLiteral("text ") + item.name + QStringLiteral(" | ") + rectText(line)
                     + QStringLiteral(" | ") + fontText(item.font) + u' '
                     + alignmentText(item.alignment) + u' ' + colourText(item.color)
                     + QStringLiteral(" | ") + texts.at(i);
    }
    return lines.join(u'\n');
}

QString columnName(int column)
{
    QString name;
    // Letters are found from the last to the first, and the minus one is there because no letter
    // stands for zero. Column 28 gives B, then (28 - 1) / 26 = 1 gives A, so AB; column 26 gives Z
    // and stops.
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

QString read(const QString &path, bool *found)
{
    // Opened without text mode, so line ends are compared as they are stored. The found flag tells
    // a missing file from an empty one, as both return an empty string.
    QFile file(path);
    *found = file.open(QIODevice::ReadOnly);
    return *found ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString pagesText(const QList<ReportPage> &pages)
{
    QStringList lines;
    for (const ReportPage &page : pages) {
        // The number is the page's own, while the total is the length of the list.
        lines << QStringLiteral("== page %1 of %2 | %3x%4")
                     .arg(page.number)
                     .arg(pages.size())
                     .arg(number(page.size.width()), number(page.size.height()));
        for (const PageItem &item : page.items)
            lines << itemText(item);
    }
    // The text ends in a line break, so an empty list gives a single one.
    return lines.join(u'\n') + u'\n';
}

QString workbookText(const XlsxReader &workbook)
{
    // Column AZ. Both loops stop here, so a cell or width further right does not reach the text.
    constexpr int LastColumn = 52;
    QStringList lines;
    for (const int row : workbook.rows()) {
        for (int column = 1; column <= LastColumn; ++column) {
            const QString reference = columnName(column) + QString::number(row);
            const XlsxReader::Cell *cell = workbook.cell(reference);
            if (!cell)
                continue;
            // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads 0.3.
            QString line = reference + QStringLiteral(" | ")
                           + (cell->isNumber ? QStringLiteral("number ")
                                                   + QString::number(cell->number, 'g', 15)
                                             : QStringLiteral("text ") + cell->text);
            if (cell->bold)
                line += QStringLiteral(" | bold");
            if (!cell->colour.isEmpty())
                line += QStringLiteral(" | colour ") + cell->colour;
            // A format code wins over a format number; number 0, the general format, is left out.
            if (!cell->numberFormatCode.isEmpty())
                line += QStringLiteral(" | format ") + cell->numberFormatCode;
            else if (cell->numberFormat != 0)
                line += QStringLiteral(" | format ") + QString::number(cell->numberFormat);
            lines << line;
        }
    }
    for (int column = 1; column <= LastColumn; ++column) {
        if (workbook.columnWidth(column) > 0)
            lines << QStringLiteral("width ") + columnName(column) + QStringLiteral(" | ")
                         + QString::number(workbook.columnWidth(column), 'g', 6);
    }
    return lines.join(u'\n') + u'\n';
}

void expectMatches(const QString &path, const QString &text)
{
    const QString file = QDir(QStringLiteral(MERIDEX_GOLDEN_DIR)).filePath(path);
    // Only the exact value 1 rewrites; this branch returns before anything is compared.
    if (qEnvironmentVariable("MERIDEX_UPDATE_GOLDEN") == QStringLiteral("1")) {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        // A failed ASSERT leaves this function only, so the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        out.write(text.toUtf8());
        return;
    }
    bool found = false;
    const QString expected = read(file, &found);
    // A missing file fails the test instead of being created, so a new case needs one run in
    // update mode.
    ASSERT_TRUE(found) << "no golden file tests/golden/" << path.toStdString()
                       << "; run the test with MERIDEX_UPDATE_GOLDEN=1 to write it";
    if (expected == text)
        return;
    const QStringList want = expected.split(u'\n');
    const QStringList got = text.split(u'\n');
    qsizetype first = 0;
    // When one text is the beginning of the other, this stops at the end of the shorter one, which
    // is then the first difference.
    while (first < want.size() && first < got.size() && want.at(first) == got.at(first))
        ++first;
    std::string shown;
    // Shows up to five lines from each side. The bounds are tested separately because the two
    // lists may differ in length, and numbers are printed from 1.
    for (qsizetype i = first; i < first + 5; ++i) {
        if (i < want.size())
            shown += "\n  golden " + std::to_string(i + 1) + ": " + want.at(i).toStdString();
        if (i < got.size())
            shown += "\n  now    " + std::to_string(i + 1) + ": " + got.at(i).toStdString();
    }
    ADD_FAILURE() << "tests/golden/" << path.toStdString() << " differs from line " << first + 1
                  << " (golden " << want.size() << " lines, now " << got.size()
                  << " lines):" << shown
                  << "\nIf the change is meant, rewrite the file with MERIDEX_UPDATE_GOLDEN=1.";
}

} // namespace meridex::GoldenFile
