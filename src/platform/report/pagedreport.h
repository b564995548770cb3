#pragma once

#include "reportlayout.h"

#include <QDate>
#include <QList>
#include <QSizeF>

#include <optional>

namespace meridex {

class Report;

// A report laid out once and kept as where each of its pages begins (a PageMark, a few hundred
// bytes), a page laid out again from its mark when it is asked for, so that what is held does not
// grow with the pages: a year's bin cards are tens of thousands of pages. The pages it gives are
// those layoutReport lays out, with the same page count.
//
// The report must outlive it, stay as it is and keep its data source open while it is used. The
// data source is read by one layout at a time: a page is asked for between layouts, never from
// within one (see page()).
class PagedReport
{
public:
    explicit PagedReport(const Report &report);
    ~PagedReport();
    PagedReport(const PagedReport &) = delete;
    PagedReport &operator=(const PagedReport &) = delete;

    // Lays the report out from its first page to its last, handing each page to onPage (if
    // given) as soon as it is complete, "%P" not known yet as layoutReportPages shows it; keeps
    // each page's mark and the pages held (see hold()). False when onPage stopped it.
    bool layOut(const PageSink &onPage = {});
    bool isComplete() const { return mComplete; }
    // The pages laid out so far; once complete, the report's page count.
    int pageCount() const { return int(mMarks.size()); }
    QSizeF pageSize() const;

    // The page at index (from 0), as layoutReport lays it out. Once complete, a page that is not
    // held is laid out again from its mark, with the few pages before it when the data has to be
    // read from its start again (so that paging backwards reads it once for several pages);
    // while the layout runs, only the held pages are given. nullopt for no such page.
    std::optional<ReportPage> page(int index);
    // While the layout runs, keeps the pages from first to last (what a window shows) besides
    // the first few; pages asked for later are kept too, the least recently asked for dropped.
    void hold(int first, int last);
    // How many laid-out pages are held (a few dozen at most).
    int heldPages() const { return int(mHeld.size()); }

    // Hands every page in order to onPage, laid out afresh one at a time and none kept: what
    // printing and PDF files read. False when onPage stopped it.
    bool eachPage(const PageSink &onPage);

    // Laid-out pages held at most.
    static constexpr int MaxHeld = 48;
    // Pages laid out together before a page when the data is read from its start again.
    static constexpr int PagesBefore = 8;

private:
    struct Held
    {
        int index = 0;
        quint64 used = 0;
        ReportPage page;
    };

    PageRun run(int pageCount) const;
    void keep(int index, const ReportPage &page);
    void layOutFrom(int first, int last);

    const Report &mReport;
    QDate mPrintDate;
    QList<PageMark> mMarks;
    int mShownCount = 0; // what "%P" shows once complete
    bool mComplete = false;
    bool mLaying = false;
    int mHoldFirst = 0;
    int mHoldLast = -1;
    QList<Held> mHeld;
    quint64 mUses = 0;
    // The page the data stands at after the last layout: a page from here on is read onwards,
    // one before it from the start again.
    int mNext = 0;
};

} // namespace meridex
