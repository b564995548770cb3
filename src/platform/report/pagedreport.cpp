#include "pagedreport.h"

#include "base/clock.h"
#include "report.h"

#include <algorithm>

namespace meridex {

namespace {

// The pages from the first a layout keeps whatever is shown: where a preview opens.
constexpr int OpeningPages = 4;

} // namespace

PagedReport::PagedReport(const Report &report) : mReport(report), mPrintDate(Clock::today()) {}

PagedReport::~PagedReport() = default;

QSizeF PagedReport::pageSize() const
{
    return QSizeF(mReport.page.paperSize());
}

PageRun PagedReport::run(int pageCount) const
{
    PageRun run;
    run.pageCount = pageCount;
    run.printDate = mPrintDate; // one date on every page, however late a page is laid out again
    return run;
}

bool PagedReport::layOut(const PageSink &onPage)
{
    mMarks.clear();
    mHeld.clear();
    mComplete = false;
    mNext = 0;
    const bool counted = showsPageCount(mReport);
    // Where the count cannot move a page break, the pages are laid out once, the count shown as
    // not known yet, and each page shown is laid out again with it. Where it can, the layout is
    // layoutReport's: first with 1, then again with the count of the first.
    const bool shaping = counted && pageCountShapesPages(mReport);
    // The first layout's marks are those of the pages so far while it runs; a second one's
    // replace them when it ends.
    auto layOutWith = [&](int pageCount, QList<PageMark> *marks) {
        PageRun first = run(pageCount);
        first.marks = marks;
        int index = 0;
        bool stopped = false;
        mLaying = true;
        layoutReportPages(
            mReport,
            [&](const ReportPage &page) {
                const int at = index++;
                if (at < OpeningPages || (at >= mHoldFirst && at <= mHoldLast))
                    keep(at, page);
                stopped = onPage && !onPage(page);
                return !stopped;
            },
            first);
        mLaying = false;
        if (stopped)
            mHeld.clear();
        return !stopped;
    };
    if (!layOutWith(shaping ? 1 : 0, &mMarks))
        return false;
    mShownCount = shaping ? 1 : int(mMarks.size());
    if (shaping && mMarks.size() != 1) {
        mHeld.clear();
        const int count = int(mMarks.size());
        QList<PageMark> marks;
        if (!layOutWith(count, &marks))
            return false;
        mMarks = marks;
        mShownCount = count;
    } else if (counted && !shaping) {
        mHeld.clear(); // laid out without the count
    }
    mNext = int(mMarks.size());
    mComplete = true;
    return true;
}

std::optional<ReportPage> PagedReport::page(int index)
{
    if (index < 0 || index >= mMarks.size())
        return std::nullopt;
    auto held = [&]() -> Held * {
        for (Held &entry : mHeld) {
            if (entry.index == index)
                return &entry;
        }
        return nullptr;
    };
    if (Held *entry = held()) {
        entry->used = ++mUses;
        return entry->page;
    }
    if (!mComplete || mLaying)
        return std::nullopt;
    // Onwards from where the data stands, the page alone; before it, the data is read from its
    // start again, so the pages before the one asked for come with it.
    layOutFrom(index < mNext ? qMax(0, index - PagesBefore + 1) : index, index);
    if (Held *entry = held())
        return entry->page;
    return std::nullopt;
}

void PagedReport::hold(int first, int last)
{
    mHoldFirst = first;
    mHoldLast = last;
}

bool PagedReport::eachPage(const PageSink &onPage)
{
    if (!mComplete && !layOut())
        return false;
    mLaying = true;
    bool stopped = false;
    const int handed = layoutReportPages(
        mReport,
        [&](const ReportPage &page) {
            stopped = !onPage(page);
            return !stopped;
        },
        run(mShownCount));
    mLaying = false;
    mNext = stopped ? handed : int(mMarks.size());
    return !stopped;
}

void PagedReport::keep(int index, const ReportPage &page)
{
    for (Held &entry : mHeld) {
        if (entry.index == index) {
            entry.page = page;
            entry.used = ++mUses;
            return;
        }
    }
    if (mHeld.size() >= MaxHeld) {
        const auto oldest =
            std::min_element(mHeld.begin(), mHeld.end(),
                             [](const Held &a, const Held &b) { return a.used < b.used; });
        mHeld.erase(oldest);
    }
    mHeld.append(Held{index, ++mUses, page});
}

void PagedReport::layOutFrom(int first, int last)
{
    PageRun from = run(mShownCount);
    from.from = &mMarks.at(first);
    int at = first;
    mLaying = true;
    layoutReportPages(
        mReport,
        [&](const ReportPage &page) {
            keep(at, page);
            return ++at <= last;
        },
        from);
    mLaying = false;
    mNext = at;
}

} // namespace meridex
