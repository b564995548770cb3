/*
 * Converts layouts given in twips into pixel geometry and builds the program's fonts. Controls are
 * placed through one rounding conversion; a command row advances in twips and rounds at each
 * button, so rounding errors do not add up along the row. Both font functions start from the same
 * face and its fallbacks.
 */
#include "platform/ui/geometry.h"

#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace meridex {

int twipsToPixels(int twips)
{
    // Rounds instead of cutting off: 100 twips are 6.67 pixels and become 7, not 6.
    return int(std::lround(double(twips) / TwipsPerPixel));
}

QSize sizeFromTwips(int width, int height)
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

int placeCommandRow(const QList<CommandButton> &row, int left, int top, int gap)
{
    for (const CommandButton &entry : row) {
        placeTwips(entry.button, left, top, entry.width, 390);
        // A gapAfter of 0 is a real gap and lets the next button touch; a negative one takes the
        // row's gap. With left 120, width 1200 and gap 60, the next button starts at 1380.
        left += entry.width + (entry.gapAfter < 0 ? gap : entry.gapAfter);
    }
    return left;
}

int placeCommandRow(const QList<QPushButton *> &row, int left, int top, int gap,
                    const std::function<int(const QPushButton *)> &widthOf)
{
    QList<CommandButton> entries;
    for (QPushButton *button : row)
        entries.append({button, widthOf(button)});
    return placeCommandRow(entries, left, top, gap);
}

QFont programFont(double points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points > 0 ? points : 8.0);
    return font;
}

QFont twipsFont(const QString &family, double points, bool bold, bool italic)
{
    static const QStringList designSans = {
        QStringLiteral("MS Sans Serif"),  QStringLiteral("MS Shell Dlg"),
        QStringLiteral("MS Shell Dlg 2"), QStringLiteral("System"),
        QStringLiteral("Arial"),          QStringLiteral("Tahoma"),
        QStringLiteral("Verdana"),        QStringLiteral("Microsoft Sans Serif")};
    QFont font = programFont(points);
    // The named family goes in front of the program's families, so a machine without it still
    // finds a fallback.
    if (!family.isEmpty() && !designSans.contains(family, Qt::CaseInsensitive))
        font.setFamilies(QStringList{family} + font.families());
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace meridex
