#pragma once

#include "platform/report/reportdefinition.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

// The print-out of a report that lists its rows under column captions (the journal, the
// ledgers, the balances): the company name, the title and the period line in the report header,
// the captions on a shaded page header, a line per row, the page footer of every report and the
// totals on a shaded report footer. A report with another shape builds its bands itself from
// the same pieces (printheading.h).
struct ListPrintOut
{
    struct Column
    {
        QString caption;
        QString captionName; // the caption's control; empty: the field followed by "Caption"
        QString field;       // also the name of the detail field
        QString format;
        std::function<QString(const QVariant &)> formatter;
        int left = 0;
        int width = 1440;
        int captionWidth = 0; // 0: as wide as the field
        Alignment alignment = Alignment::Left;
        bool canGrow = false;
    };
    // A total printed under the column of its field: a ReportTotal of the run, in format.
    struct Total
    {
        QString name;
        QString field;
        QString format;
    };

    QString title; // the preview's caption
    PageSetup::Orientation orientation = PageSetup::Orientation::Portrait;
    int width = 0;       // twips; 0: the page's width between the margins
    QString reportLabel; // the title under the company name (ReportLabel)
    QString periodName;  // the control of the line under the title
    QString periodText;
    QList<Column> columns;
    int detailHeight = 270;
    QString totalsCaption; // TtlLbl, left of the first total; empty with no totals
    QList<Total> totals;
};

// The heading of a list print-out in its report header, across width: the company's name (bold,
// 14 points) and heading centred, the title (ReportLabel) bold and centred under them, and the
// period line (the control periodName) centred under the title.
void addListHeading(ReportBand &header, int width, const PrintHeading &heading,
                    const QString &title, const QString &periodName, const QString &periodText);

// Builds the print-out over the run's rows and totals.
std::unique_ptr<Report> listPrintOut(const ListPrintOut &layout, const ReportPrint &print);

} // namespace meridex
