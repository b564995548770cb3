#include "platform/ui/geometry.h"

#include <QFontDatabase>
#include <QWidget>

#include <cmath>

namespace meridex {

int twipsToPixels(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixel));
}

QSize sizeFromTwips(int width, int height)
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont twipsFont(const QString &family, double points, bool bold, bool italic)
{
    static const QStringList bitmapSans = {QStringLiteral("MS Sans Serif"), QStringLiteral("MS Shell Dlg"),
                                           QStringLiteral("MS Shell Dlg 2"), QStringLiteral("System")};
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!bitmapSans.contains(family, Qt::CaseInsensitive) && !family.isEmpty())
        font.setFamilies({family});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points > 0 ? points : 8.0);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace meridex
