#include "reportlayout.h"
#include "base/clock.h"

#include "base/formats.h"
#include "base/money.h"
#include "report.h"
#include "reportdata.h"
#include "reporttext.h"

#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace meridex {

namespace {

// A band laid out on its own: items placed from the band's top (x already on the page).
struct BandImage
{
    qreal height = 0;
    QList<PageItem> items;
};

struct Frame
{
    QSharedPointer<ReportData> data;
    int row = -1;
};

bool isEmptyBand(const ReportBand &band)
{
    if (band.height > 0)
        return false;
    for (const ReportControl &control : band.controls) {
        if (control.visible)
            return false;
    }
    return true;
}

bool isText(const PageItem &item)
{
    return item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Picture;
}

// Splits a band image at cut (from its top): what ends above the cut stays, the rest moves up
// to start at the top of the next part. Text splits between its lines; a picture moves whole.
void splitImage(const BandImage &image, qreal cut, BandImage &stay, BandImage &rest)
{
    QList<PageItem> moved;
    for (const PageItem &item : image.items) {
        const QRectF &r = item.rect;
        if (r.bottom() <= cut) {
            stay.items.append(item);
            continue;
        }
        if (r.top() >= cut || item.kind == PageItem::Kind::Picture) {
            moved.append(item);
            continue;
        }
        PageItem upper = item;
        PageItem lower = item;
        switch (item.kind) {
        case PageItem::Kind::Text: {
            const QStringList lines = item.text.split(QLatin1Char('\n'));
            const int fit =
                item.lineHeight > 0 ? int(std::floor((cut - r.top()) / item.lineHeight)) : 0;
            if (fit <= 0) {
                moved.append(item);
                continue;
            }
            if (fit >= lines.size()) {
                stay.items.append(item);
                continue;
            }
            const qreal split = r.top() + fit * item.lineHeight;
            upper.text = lines.mid(0, fit).join(QLatin1Char('\n'));
            upper.rect.setBottom(split);
            lower.text = lines.mid(fit).join(QLatin1Char('\n'));
            lower.rect.setTop(split);
            break;
        }
        case PageItem::Kind::Line: {
            const qreal t = (cut - r.top()) / r.height();
            const qreal x = r.left() + t * r.width();
            upper.rect = QRectF(r.topLeft(), QPointF(x, cut));
            lower.rect = QRectF(QPointF(x, cut), r.bottomRight());
            break;
        }
        default:
            upper.rect.setBottom(cut);
            lower.rect.setTop(cut);
            break;
        }
        stay.items.append(upper);
        moved.append(lower);
    }
    qreal shift = cut;
    for (const PageItem &item : moved)
        shift = qMin(shift, qMin(item.rect.top(), item.rect.bottom()));
    for (PageItem &item : moved)
        item.rect.translate(0, -shift);
    stay.height = cut;
    rest.items = moved;
    rest.height = qMax<qreal>(0, image.height - shift);
}

// Appends values to a mark's state and reads them back in the same order.
class MarkWriter
{
public:
    template<typename T>
    void put(T value)
    {
        mBytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    QByteArray bytes() const { return mBytes; }

private:
    QByteArray mBytes;
};

class MarkReader
{
public:
    explicit MarkReader(const QByteArray &bytes) : mBytes(bytes) {}
    template<typename T>
    T get()
    {
        T value{};
        if (mAt + qsizetype(sizeof value) <= mBytes.size())
            std::memcpy(&value, mBytes.constData() + mAt, sizeof value);
        mAt += sizeof value;
        return value;
    }

private:
    const QByteArray &mBytes;
    qsizetype mAt = 0;
};

// Which band a mark was taken in.
enum class MarkedBand : qint8 { None, GroupHeader, Detail, GroupFooter, ReportFooter };

class Layout
{
public:
    // pageCount 0: not known (a streamed layout). A sink is handed each page once it is
    // complete, and the layout keeps none of them.
    Layout(const Report &report, int pageCount, PageSink sink = {}, const QDate &printDate = {})
        : mReport(report), mPageCount(pageCount), mSink(std::move(sink))
    {
        const QDate date = report.printDate.isValid() ? report.printDate
                           : printDate.isValid()      ? printDate
                                                      : Clock::today();
        mDate = Formats::format(date, QStringLiteral("dd-mm-yyyy"));
        for (const ReportGroup &group : report.groups)
            mMembers.append(group.member);
        mMembers.append(report.detailMember);
        mFrames.resize(mMembers.size());
        collectAggregates();
        const QSize paper = report.page.paperSize();
        mPaper = QSizeF(paper);
        mBodyBottom = paper.height() - report.page.bottomMargin;
        if (report.pageFooter.visible)
            mBodyBottom -= report.pageFooter.height;
    }

    // Receives the mark of each page begun.
    void keepMarks(QList<PageMark> *marks) { mMarks = marks; }

    QList<ReportPage> run()
    {
        const QSharedPointer<ReportData> root = mReport.dataSource();
        if (root && root->hasRow(0))
            mFrames[0] = Frame{root, 0};
        newPage();
        if (root)
            walk(0, root);
        if (!mStopped)
            place(mReport.reportFooter, -1, -1);
        finishPage();
        return mPages;
    }

    // Lays out from the page the mark begins, as run() went on from there.
    QList<ReportPage> runFrom(const PageMark &mark)
    {
        MarkReader read(mark.state);
        const auto band = MarkedBand(read.get<qint8>());
        if (band == MarkedBand::None)
            return run();
        const int bandLevel = read.get<qint8>();
        mPlacing.renderNext = read.get<qint8>() != 0;
        mPlacing.renderPage = read.get<qint32>();
        const int levels = read.get<qint8>();
        QList<int> rows(mFrames.size(), -1);
        for (int level = 0; level < levels; ++level) {
            const int row = read.get<qint32>();
            if (level < rows.size())
                rows[level] = row;
        }
        for (int cuts = read.get<qint32>(); cuts > 0; --cuts)
            mPlacing.cuts.append(read.get<double>());
        for (Aggregate &aggregate : mAggregates) {
            for (double &sum : aggregate.sums)
                sum = read.get<double>();
            for (int &count : aggregate.counts)
                count = read.get<qint32>();
        }

        // The rows printed at each level, read again: each level is its row's chapter of the
        // level above.
        QSharedPointer<ReportData> data = mReport.dataSource();
        for (int level = 0; level < mFrames.size() && rows.at(level) >= 0 && data; ++level) {
            if (level > 0)
                data = data->chapter(rows.at(level - 1), mMembers.at(level));
            if (!data || !data->hasRow(rows.at(level)))
                break;
            mFrames[level] = Frame{data, rows.at(level)};
        }
        const QList<Frame> frames = mFrames;

        switch (band) {
        case MarkedBand::GroupHeader: mPlacing.band = &mReport.groups.at(bandLevel).header; break;
        case MarkedBand::Detail: mPlacing.band = &mReport.detail; break;
        case MarkedBand::GroupFooter: mPlacing.band = &mReport.groups.at(bandLevel).footer; break;
        default: mPlacing.band = &mReport.reportFooter; break;
        }
        const bool inReport = band != MarkedBand::ReportFooter;
        mPlacing.fieldLevel = inReport ? bandLevel : -1;
        mPlacing.scopeLevel = mPlacing.fieldLevel;

        mPagesLaid = mark.page - 1;
        newPage();
        mBreakPending = false;
        fit(mPlacing.renderNext ? renderPlaced() : renderAgain());
        if (inReport) {
            // The rest of the band's row, then of the rows around it, level by level outwards.
            for (int level = bandLevel; level >= 0; --level) {
                const Frame frame = frames.at(level);
                if (!frame.data)
                    continue; // the data no longer holds the mark's rows
                if (level < bandLevel || band == MarkedBand::GroupHeader) {
                    if (level == bandLevel)
                        printChapter(level, frame);
                    mFrames[level] = frame;
                    place(mReport.groups.at(level).footer, level, level);
                }
                walk(level, frame.data, frame.row + 1);
            }
            if (!mStopped)
                place(mReport.reportFooter, -1, -1);
        }
        finishPage();
        return mPages;
    }

    int pagesHanded() const { return mHanded; }

private:
    int lastLevel() const { return int(mMembers.size()) - 1; }

    void walk(int level, const QSharedPointer<ReportData> &data, int from = 0)
    {
        for (int row = from; !mStopped && data->hasRow(row); ++row) {
            mFrames[level] = Frame{data, row};
            for (int deeper = level + 1; deeper < mFrames.size(); ++deeper)
                mFrames[deeper] = Frame{};
            count(level, data, row);
            if (level == lastLevel()) {
                place(mReport.detail, level, level);
                continue;
            }
            const ReportGroup &group = mReport.groups.at(level);
            place(group.header, level, level);
            printChapter(level, mFrames.at(level));
            mFrames[level] = Frame{data, row};
            place(group.footer, level, level);
        }
    }

    // The rows of the level below a group row.
    void printChapter(int level, const Frame &frame)
    {
        if (const QSharedPointer<ReportData> child =
                frame.data->chapter(frame.row, mMembers.at(level + 1)))
            walk(level + 1, child);
    }

    // Marks

    PageMark mark() const
    {
        MarkWriter write;
        MarkedBand band = MarkedBand::None;
        int bandLevel = 0;
        if (mPlacing.band == &mReport.detail) {
            band = MarkedBand::Detail;
            bandLevel = lastLevel();
        } else if (mPlacing.band == &mReport.reportFooter) {
            band = MarkedBand::ReportFooter;
        }
        for (int level = 0; band == MarkedBand::None && level < mReport.groups.size(); ++level) {
            if (mPlacing.band == &mReport.groups.at(level).header)
                band = MarkedBand::GroupHeader;
            else if (mPlacing.band == &mReport.groups.at(level).footer)
                band = MarkedBand::GroupFooter;
            bandLevel = level;
        }
        write.put(qint8(band));
        if (band != MarkedBand::None) {
            write.put(qint8(bandLevel));
            write.put(qint8(mPlacing.renderNext));
            write.put(qint32(mPlacing.renderPage));
            write.put(qint8(mFrames.size()));
            for (const Frame &frame : mFrames)
                write.put(qint32(frame.data ? frame.row : -1));
            write.put(qint32(mPlacing.cuts.size()));
            for (const qreal cut : mPlacing.cuts)
                write.put(double(cut));
            for (const Aggregate &aggregate : mAggregates) {
                for (const double sum : aggregate.sums)
                    write.put(sum);
                for (const int count : aggregate.counts)
                    write.put(qint32(count));
            }
        }
        return PageMark{mPagesLaid + 1, write.bytes()};
    }

    // Page flow

    void newPage()
    {
        finishPage();
        if (mMarks && !mStopped)
            mMarks->append(mark());
        ReportPage page;
        page.number = ++mPagesLaid;
        page.size = mPaper;
        mPages.append(page);
        mPageOpen = true;
        mY = mReport.page.topMargin;
        const bool withReportHeader = page.number == 1 && mReport.reportHeader.visible;
        if (withReportHeader)
            emitImage(render(mReport.reportHeader, 0, -1, true));
        if (mReport.pageHeader.visible)
            emitImage(render(mReport.pageHeader, -1, -1, true));
        mBodyTop = mY;
        if (withReportHeader && mReport.reportHeader.pageBreakAfter) {
            mBreakPending = true;
            mBodyTop = -1; // the report header counts as the page's content
        }
    }

    void finishPage()
    {
        if (!mPageOpen)
            return;
        const ReportBand &footer = mReport.pageFooter;
        if (footer.visible) {
            mY = mPaper.height() - mReport.page.bottomMargin - footer.height;
            emitImage(render(footer, -1, -1, false));
        }
        mPageOpen = false;
        if (mSink) {
            if (!mStopped) {
                ++mHanded;
                mStopped = !mSink(mPages.last());
            }
            mPages.clear();
        }
    }

    bool atPageTop() const { return mY <= mBodyTop + 0.5; }

    qreal roomOnFreshPage() const
    {
        const ReportBand &header = mReport.pageHeader;
        return mBodyBottom - mReport.page.topMargin - (header.visible ? header.height : 0);
    }

    void place(const ReportBand &band, int fieldLevel, int scopeLevel)
    {
        if (!band.visible)
            return;
        if (isEmptyBand(band)) {
            mBreakPending = mBreakPending || band.pageBreakAfter;
            return;
        }
        mPlacing = Placing{&band, fieldLevel, scopeLevel, true, 0, {}};
        if (mBreakPending && !atPageTop())
            newPage();
        mBreakPending = false;
        fit(renderPlaced());
    }

    // The band being placed, rendered on the page laid out now.
    BandImage renderPlaced()
    {
        mPlacing.renderNext = false;
        mPlacing.renderPage = mPagesLaid;
        mPlacing.cuts.clear();
        return render(*mPlacing.band, mPlacing.fieldLevel, mPlacing.scopeLevel, true);
    }

    // What is left of the band being placed: rendered as on the page it was first rendered on,
    // without what the pages since took of it.
    BandImage renderAgain()
    {
        const int page = mPagesLaid;
        mPagesLaid = mPlacing.renderPage;
        BandImage image = render(*mPlacing.band, mPlacing.fieldLevel, mPlacing.scopeLevel, true);
        mPagesLaid = page;
        for (const qreal cut : std::as_const(mPlacing.cuts)) {
            BandImage stay;
            BandImage rest;
            splitImage(image, cut, stay, rest);
            image = rest;
        }
        return image;
    }

    // Places the image of the band being placed from mY down, over as many pages as it takes.
    void fit(BandImage image)
    {
        const ReportBand &band = *mPlacing.band;
        while (mY + image.height > mBodyBottom + 0.5) {
            const qreal room = mBodyBottom - mY;
            if (!atPageTop() && band.keepTogether && image.height <= roomOnFreshPage()) {
                mPlacing.renderNext = true;
                newPage();
                image = renderPlaced();
                continue;
            }
            BandImage stay;
            BandImage rest;
            const qreal cut = qMax<qreal>(room, 0);
            splitImage(image, cut, stay, rest);
            const bool somethingStays = std::any_of(stay.items.cbegin(), stay.items.cend(), isText);
            if (!somethingStays) {
                if (atPageTop())
                    break; // taller than a page and nothing divides: let it overflow
                newPage();
                continue;
            }
            emitImage(std::move(stay));
            mPlacing.cuts.append(cut);
            newPage();
            image = rest;
        }
        emitImage(std::move(image));
        mBreakPending = band.pageBreakAfter;
        mPlacing = Placing{};
    }

    void emitImage(BandImage image)
    {
        ReportPage &page = mPages.last();
        for (PageItem &item : image.items) {
            item.rect.translate(0, mY);
            page.items.append(std::move(item));
        }
        mY += image.height;
    }

    // Bands

    // The band's name, or where it stands in the report when it has none.
    QString bandLabel(const ReportBand &band) const
    {
        if (!band.name.isEmpty())
            return band.name;
        if (&band == &mReport.reportHeader)
            return QStringLiteral("ReportHeader");
        if (&band == &mReport.pageHeader)
            return QStringLiteral("PageHeader");
        if (&band == &mReport.detail)
            return QStringLiteral("Detail");
        if (&band == &mReport.pageFooter)
            return QStringLiteral("PageFooter");
        if (&band == &mReport.reportFooter)
            return QStringLiteral("ReportFooter");
        for (int i = 0; i < mReport.groups.size(); ++i) {
            if (&band == &mReport.groups.at(i).header)
                return QStringLiteral("GroupHeader%1").arg(i + 1);
            if (&band == &mReport.groups.at(i).footer)
                return QStringLiteral("GroupFooter%1").arg(i + 1);
        }
        return QStringLiteral("Band");
    }

    BandImage render(const ReportBand &band, int fieldLevel, int scopeLevel, bool allowGrow)
    {
        struct Placed
        {
            const ReportControl *control;
            QList<PageItem> items;
            qreal grow = 0;
        };
        const QString label = bandLabel(band);
        QList<Placed> placed;
        for (const ReportControl &control : band.controls) {
            if (!control.visible)
                continue;
            Placed entry{&control, {}, 0};
            entry.items = renderControl(control, fieldLevel, scopeLevel, allowGrow, &entry.grow);
            placed.append(entry);
        }

        // A control moves down by the largest growth of the controls that end above its top.
        qreal bandGrowth = 0;
        BandImage image;
        const int left = mReport.page.leftMargin;
        for (const Placed &entry : placed) {
            qreal shift = 0;
            for (const Placed &other : placed) {
                if (other.grow > 0
                    && other.control->rect.top() + other.control->rect.height()
                           <= entry.control->rect.top())
                    shift = qMax(shift, other.grow);
            }
            bandGrowth = qMax(bandGrowth, shift + entry.grow);
            for (PageItem item : entry.items) {
                item.rect.translate(left, shift);
                item.band = label;
                image.items.append(item);
            }
        }
        image.height = band.height + bandGrowth;
        if (band.shading.isValid()) {
            PageItem fill;
            fill.kind = PageItem::Kind::Fill;
            fill.band = label;
            fill.rect = QRectF(left, 0, mReport.page.contentWidth(), image.height);
            fill.color = band.shading;
            image.items.prepend(fill);
        }
        return image;
    }

    QList<PageItem> renderControl(const ReportControl &control, int fieldLevel, int scopeLevel,
                                  bool allowGrow, qreal *grow)
    {
        QList<PageItem> items;
        PageItem item;
        item.name = control.name;
        item.rect = QRectF(control.rect);
        item.color = control.foreColor;
        item.lineWidth = control.lineWidth;
        PageItem fill = item;
        fill.kind = PageItem::Kind::Fill;
        fill.color = control.backColor;

        switch (control.kind) {
        case ReportControl::Kind::Line:
            item.kind = PageItem::Kind::Line;
            items.append(item);
            return items;
        case ReportControl::Kind::Box:
            if (control.backColor.isValid())
                items.append(fill);
            item.kind = PageItem::Kind::Box;
            if (control.foreColor.isValid() && control.lineWidth > 0)
                items.append(item);
            return items;
        case ReportControl::Kind::Picture: {
            const QImage image = picture(control.pictureFile);
            if (image.isNull() || control.rect.isEmpty())
                return items;
            const qreal scale =
                qMin(item.rect.width() / image.width(), item.rect.height() / image.height());
            const QSizeF size(image.width() * scale, image.height() * scale);
            item.kind = PageItem::Kind::Picture;
            item.rect = QRectF(item.rect.center() - QPointF(size.width(), size.height()) / 2, size);
            item.image = image;
            items.append(item);
            return items;
        }
        default: break;
        }

        const QString text = controlText(control, fieldLevel, scopeLevel);
        item.kind = PageItem::Kind::Text;
        // A figure wider than its control shows whole on its first line, in a smaller font.
        const std::optional<ReportFont> narrowed =
            narrowedFigureFont(text, control.font, control.rect.width());
        item.font = narrowed.value_or(control.font);
        item.alignment = control.alignment;
        item.lineHeight = reportLineHeight(control.font);
        const int height = control.rect.height();
        const bool grows = control.canGrow && allowGrow;
        const int maxLines = qMax(1, int(std::floor(height / item.lineHeight + 0.25)));
        QStringList lines;
        if (!narrowed && (grows || maxLines > 1))
            lines = wrapReportText(text, control.font, control.rect.width());
        else
            lines.append(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (!grows && lines.size() > maxLines)
            lines = lines.mid(0, maxLines);
        item.text = lines.join(QLatin1Char('\n'));
        if (grows)
            item.rect.setHeight(qMax<qreal>(height, lines.size() * item.lineHeight));
        *grow = item.rect.height() - height;
        if (control.backColor.isValid()) {
            fill.rect = item.rect;
            items.append(fill);
        }
        items.append(item);
        return items;
    }

    QImage picture(const QString &file)
    {
        auto found = mPictures.constFind(file);
        if (found == mPictures.constEnd())
            found = mPictures.insert(file, file.isEmpty() ? QImage() : QImage(file));
        return *found;
    }

    // Values

    QString controlText(const ReportControl &control, int fieldLevel, int scopeLevel) const
    {
        QVariant value;
        switch (control.kind) {
        case ReportControl::Kind::Label: {
            QString caption = control.caption;
            return caption.replace(QLatin1String("%p"), QString::number(mPagesLaid))
                .replace(QLatin1String("%P"),
                         mPageCount > 0 ? QString::number(mPageCount) : QStringLiteral("\u2026"))
                .replace(QLatin1String("%d"), mDate);
        }
        case ReportControl::Kind::Field: value = fieldValue(control.column, fieldLevel); break;
        case ReportControl::Kind::Sum:
        case ReportControl::Kind::Count: {
            double sum = 0;
            int count = 0;
            aggregate(control, scopeLevel, sum, count);
            if (control.kind == ReportControl::Kind::Count)
                value = count;
            else
                value = Money::roundStored(sum); // the precision amounts are stored with
            break;
        }
        default: break;
        }
        if (control.formatter)
            return control.formatter(value);
        return Formats::format(value, control.format);
    }

    // The column at the band's level, or failing that at the nearest level above it that has
    // it; -1 starts from the innermost row being printed.
    QVariant fieldValue(const QString &column, int level) const
    {
        if (level < 0 || level > lastLevel())
            level = lastLevel();
        for (; level >= 0; --level) {
            const Frame &frame = mFrames.at(level);
            if (frame.data && frame.data->hasField(column))
                return frame.data->value(frame.row, column);
        }
        return {};
    }

    // Sums and counts

    // A sum or count adds up the rows of its level (its member's, or the detail's) as the walk
    // enters them, into one total for the whole report and one for each enclosing group row;
    // a group's total starts again at each of its rows. Nothing is read twice, so a streamed
    // data source serves as well as one held in memory.
    struct Aggregate
    {
        const ReportControl *control = nullptr;
        int level = 0;      // the level whose rows it adds up
        QList<double> sums; // [0] the whole report, [1 + g] the current row of group g
        QList<int> counts;
    };

    void collectAggregates()
    {
        for (const ReportBand *band : mReport.bands()) {
            for (const ReportControl &control : band->controls) {
                if (control.kind != ReportControl::Kind::Sum
                    && control.kind != ReportControl::Kind::Count)
                    continue;
                Aggregate aggregate;
                aggregate.control = &control;
                aggregate.level = lastLevel();
                for (int level = 0; !control.member.isEmpty() && level < mMembers.size(); ++level) {
                    if (mMembers.at(level).compare(control.member, Qt::CaseInsensitive) == 0)
                        aggregate.level = level;
                }
                aggregate.sums.fill(0, mMembers.size() + 1);
                aggregate.counts.fill(0, mMembers.size() + 1);
                mAggregateOf.insert(&control, int(mAggregates.size()));
                mAggregates.append(aggregate);
            }
        }
    }

    // The walk enters a row of level: the totals of that level's group row start again, and
    // the row counts in the report's and in each enclosing group row's totals.
    void count(int level, const QSharedPointer<ReportData> &data, int row)
    {
        for (Aggregate &aggregate : mAggregates) {
            aggregate.sums[level + 1] = 0;
            aggregate.counts[level + 1] = 0;
            if (aggregate.level != level)
                continue;
            const QString &column = aggregate.control->column;
            double value = 0;
            if (!column.isEmpty()) {
                const QVariant v = data->value(row, column);
                if (v.isNull() || !v.isValid())
                    continue;
                value = v.toDouble();
            }
            for (int scope = 0; scope <= level + 1; ++scope) {
                aggregate.sums[scope] += value;
                ++aggregate.counts[scope];
            }
        }
    }

    // What a sum or count shows in a band of scopeLevel: the rows of that group row so far, or
    // of the whole report so far outside the groups (complete in the footers).
    void aggregate(const ReportControl &control, int scopeLevel, double &sum, int &count) const
    {
        const auto found = mAggregateOf.constFind(&control);
        if (found == mAggregateOf.constEnd())
            return;
        const Aggregate &totals = mAggregates.at(*found);
        const int scope = scopeLevel >= 0 && scopeLevel < mMembers.size() ? scopeLevel + 1 : 0;
        sum = totals.sums.at(scope);
        count = totals.counts.at(scope);
    }

    const Report &mReport;
    int mPageCount;
    PageSink mSink;
    bool mStopped = false;
    QList<PageMark> *mMarks = nullptr;
    // The band being placed, so that a page begun inside it can be laid out again: rendered on
    // renderPage and cut at cuts since, or (renderNext) rendered afresh on the page that begins.
    struct Placing
    {
        const ReportBand *band = nullptr;
        int fieldLevel = -1;
        int scopeLevel = -1;
        bool renderNext = false;
        int renderPage = 0;
        QList<qreal> cuts;
    };
    Placing mPlacing;
    int mPagesLaid = 0;
    int mHanded = 0; // pages given to the sink
    QString mDate;
    QStringList mMembers;         // data member of each level: the groups', then the detail's
    QList<Frame> mFrames;         // the row being printed at each level
    QList<Aggregate> mAggregates; // in the order of the bands and their controls
    QHash<const ReportControl *, int> mAggregateOf;
    QList<ReportPage> mPages;
    QHash<QString, QImage> mPictures;
    QSizeF mPaper;
    bool mPageOpen = false;
    bool mBreakPending = false;
    qreal mY = 0;
    qreal mBodyTop = 0;
    qreal mBodyBottom = 0;
};

} // namespace

bool showsPageCount(const Report &report)
{
    for (const ReportBand *band : report.bands()) {
        for (const ReportControl &control : band->controls) {
            if (control.kind == ReportControl::Kind::Label
                && control.caption.contains(QLatin1String("%P")))
                return true;
        }
    }
    return false;
}

QList<ReportPage> layoutReport(const Report &report)
{
    QList<ReportPage> pages = Layout(report, 1).run();
    if (pages.size() != 1 && showsPageCount(report))
        pages = Layout(report, int(pages.size())).run();
    return pages;
}

int layoutReportPages(const Report &report, const PageSink &onPage, int pageCount)
{
    return layoutReportPages(report, onPage, PageRun{pageCount});
}

int layoutReportPages(const Report &report, const PageSink &onPage, const PageRun &run)
{
    Layout layout(report, run.pageCount, onPage, run.printDate);
    layout.keepMarks(run.marks);
    if (run.from)
        layout.runFrom(*run.from);
    else
        layout.run();
    return layout.pagesHanded();
}

bool pageCountShapesPages(const Report &report)
{
    for (const ReportBand *band : report.bands()) {
        if (band == &report.pageFooter || !band->visible)
            continue; // the page footer neither grows nor splits
        for (const ReportControl &control : band->controls) {
            if (!control.visible || control.kind != ReportControl::Kind::Label
                || !control.caption.contains(QLatin1String("%P")))
                continue;
            const int lines =
                int(std::floor(control.rect.height() / reportLineHeight(control.font) + 0.25));
            if (control.canGrow || lines > 1)
                return true;
        }
    }
    return false;
}

} // namespace meridex
