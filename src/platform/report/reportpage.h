#pragma once

#include "report.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace meridex {

// One thing drawn on a laid-out page. Positions are in twips from the paper's top-left corner.
struct PageItem
{
    enum class Kind {
        Text,    // text: its lines separated by '\n', each lineHeight high, from the rect's top
        Line,    // from rect.topLeft() to rect.bottomRight()
        Box,     // border of rect in color, lineWidth wide
        Fill,    // rect filled with color
        Picture, // image drawn into rect
    };

    Kind kind = Kind::Text;
    QString name; // the control's name; empty for band shading
    QString band; // the band it was laid out from: its name, or its place in the report
    QRectF rect;
    QString text;
    ReportFont font;
    Alignment alignment = Alignment::Left;
    qreal lineHeight = 0;
    QColor color = Qt::black;
    int lineWidth = 0;
    QImage image;
};

} // namespace meridex

// Its members move freely in memory, so a page's list of items grows without copying them.
Q_DECLARE_TYPEINFO(meridex::PageItem, Q_RELOCATABLE_TYPE);

namespace meridex {

struct ReportPage
{
    int number = 0; // from 1
    QSizeF size;    // twips
    QList<PageItem> items;

    QStringList texts() const; // every text item's text, in drawing order
    // The first item drawn for a control of that name (case ignored), or nullptr.
    const PageItem *find(const QString &name) const;
    QList<const PageItem *> findAll(const QString &name) const;
};

} // namespace meridex
