#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace meridex {

class ReportData;

// Every position and size of a report is in twips.
inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPoint = 20;

enum class Alignment { Left, Centre, Right };

struct ReportFont
{
    QString family = QStringLiteral("Liberation Sans"); // metric-compatible with Arial
    qreal size = 9;                                     // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One control of a band, placed in twips relative to the band's top-left corner (the left
// margin of the page). Text controls are labels, fields, sums and counts; they wrap their text
// into their width and show as many lines as their height holds, or, when canGrow is set, grow
// downwards (pushing the controls below them and the band) to show the whole text.
struct ReportControl
{
    enum class Kind { Label, Field, Sum, Count, Line, Box, Picture };

    Kind kind = Kind::Label;
    QString name;
    QRect rect;
    bool visible = true;

    // Label: the caption; "%p" becomes the page number, "%P" the page count and "%d" the date
    // of printing.
    QString caption;
    // Field: the column of the band's level (names match without regard to case).
    // Sum and Count: the column summed or counted (Count with no column counts rows).
    QString column;
    // Sum and Count: the level whose rows are summed or counted, by its data member; empty
    // means the detail level. In a group band the rows are those of the group, elsewhere those
    // of the whole report.
    QString member;
    // A number or date pattern such as "#,##0.00;(#,##0.00)" or "dd-MM-yyyy"; empty shows the
    // value as it is. A null value always shows as an empty text.
    QString format;
    // When set, turns the value into its text instead of format (for example a yes/no column
    // printed as a word). Called with null values too.
    std::function<QString(const QVariant &)> formatter;

    ReportFont font;
    Alignment alignment = Alignment::Left;
    bool canGrow = false;
    QColor foreColor = Qt::black; // text, line and box border colour
    QColor backColor;             // fill behind a text control or inside a box; invalid: none
    int lineWidth = 15;           // lines and box borders

    // Picture: the image file, drawn to fit the rectangle with its proportions kept; a missing
    // or unreadable file draws nothing.
    QString pictureFile;
};

struct ReportBand
{
    QString name;
    int height = 0;
    bool visible = true;
    QColor shading;              // fill across the band; invalid: none
    bool keepTogether = false;   // move the whole band to the next page rather than split it
    bool pageBreakAfter = false; // the next band starts on a new page
    QList<ReportControl> controls;

    // The add functions append a control and return it for further settings; the reference
    // stays valid until the next control is added to this band.
    ReportControl &addLabel(const QString &name, const QRect &rect, const QString &caption);
    ReportControl &addField(const QString &name, const QRect &rect, const QString &column,
                            const QString &format = {});
    ReportControl &addSum(const QString &name, const QRect &rect, const QString &column,
                          const QString &format = {}, const QString &member = {});
    ReportControl &addCount(const QString &name, const QRect &rect, const QString &column = {},
                            const QString &member = {});
    ReportControl &addLine(const QString &name, const QRect &rect); // from top-left to bottom-right
    ReportControl &addBox(const QString &name, const QRect &rect);
    ReportControl &addPicture(const QString &name, const QRect &rect, const QString &file);

    ReportControl *control(const QString &name); // nullptr when absent
    const ReportControl *control(const QString &name) const;
};

// A group prints its header once for each row of its level, then the rows of the levels below,
// then its footer. The outermost group's level is the data source itself; every level below is
// the chapter named by its member in the rows of the level above.
struct ReportGroup
{
    QString member;
    ReportBand header;
    ReportBand footer;
};

struct PageSetup
{
    enum class Orientation { Portrait, Landscape };
    enum class Paper { A4, Letter };

    Orientation orientation = Orientation::Portrait;
    Paper paper = Paper::A4;
    int leftMargin = 720;
    int rightMargin = 720;
    int topMargin = 720;
    int bottomMargin = 720;

    QSize paperSize() const; // twips, turned for landscape
    int contentWidth() const { return paperSize().width() - leftMargin - rightMargin; }
};

// A banded report: its definition, its data source and its initialise and terminate hooks.
// A print-out builds one afresh for each show. The report does not own its data beyond
// holding a reference; the terminate hook is where a print-out releases what it opened.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString title; // the caption of the preview window
    PageSetup page;
    QDate printDate; // shown by "%d"; invalid means today

    ReportBand reportHeader;   // first page only, above the page header
    ReportBand pageHeader;     // top of every page
    QList<ReportGroup> groups; // outermost first
    QString detailMember;      // the chapter of the innermost group's rows (unused without groups)
    ReportBand detail;
    ReportBand pageFooter;   // bottom of every page; does not grow
    ReportBand reportFooter; // after the last row

    // Runs before layout, once: may change captions, hide or move controls, set band heights
    // and page breaks, and set the data source.
    std::function<void(Report &)> onInitialise;
    // Runs once when the preview closes.
    std::function<void(Report &)> onTerminate;

    ReportGroup &addGroup(const QString &member);

    void setDataSource(const QSharedPointer<ReportData> &data);
    QSharedPointer<ReportData> dataSource() const { return mData; }

    // Finds a control or a band by its name in any band, without regard to case; nullptr when
    // there is none.
    ReportControl *control(const QString &name);
    const ReportControl *control(const QString &name) const;
    ReportBand *section(const QString &name);

    // Runs onInitialise the first time it is called; later calls do nothing.
    void initialise();
    // Runs onTerminate the first time it is called; later calls do nothing.
    void terminate();

    // Every band in printing order of kinds: report header, page header, group headers,
    // detail, group footers (innermost first), page footer, report footer.
    QList<ReportBand *> bands();
    QList<const ReportBand *> bands() const;

private:
    QSharedPointer<ReportData> mData;
    bool mInitialised = false;
    bool mTerminated = false;
};

} // namespace meridex
