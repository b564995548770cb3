#pragma once

#include "platform/db/connection.h"
#include "platform/report/reportdefinition.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace meridex {

class PagedQueryModel;

// The one report window: shows, prints and exports any ReportDefinition. A report window is a
// configuration of it: the definition, the filter controls whose values become parameters, the
// boxes that show the totals and the controls that follow the grid's current row. A report
// whose window names controls of its own derives from it only to hold them as public members.
//
// ShowReport counts the rows and sums the totals in one aggregate query and lets the grid read
// its rows a page at a time. Excel runs ShowReport first, so that what is exported is what the
// grid shows, and then streams the rows from the query again. Print streams the rows into the
// print-out, which sums its own totals, and shows the same run in the grid once the preview
// closes. A double click opens what the definition's drill-down names. Esc closes the window.
class ReportWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReportWindow(ReportDefinition definition, QWidget *parent = nullptr);
    ~ReportWindow() override;

    const ReportDefinition &definition() const { return mDefinition; }

    // Runs the query into the grid and the totals. A query that cannot be read is shown in a
    // message and leaves an empty grid with the totals at 0; returns whether it ran.
    bool ShowReport();
    // The first rows of the window's present parameters in the grid, as many as it has room for
    // (a page at most), before their count and totals are read, for a window that shows the
    // whole run (ShowReport) right after: until then the grid holds those rows only, the summary
    // counts them and the totals boxes stand empty. A page that cannot be read is shown in a message and leaves an empty grid; returns
    // whether it was read.
    bool showFirstPage();
    // ShowReport with the first page painted in the grid (showFirstPage) before the count and
    // the totals are read: for a report whose first page reads far less than its count.
    bool showFirstPageAhead();
    // ShowReport unless the grid shows the window's present parameters and no row of the data
    // file changed since; whether the rows are shown.
    bool showUnlessShown();
    // The grid shows the window's present parameters and no row of the data file changed since.
    bool showsPresentParameters() const;
    // ShowReport with the row count and the totals already read by the caller for the window's
    // present parameters (a report whose own figures include them), so they are not summed again.
    bool showWithSummary(const ReportSummary &known);
    // ShowReport over the parameters the last ShowReport read, name set to value (a heading
    // that orders the rows anew): the filter controls are not read again, so the rows shown
    // are re-ordered and no query runs that the window's checks have not passed.
    bool showAgainWith(const QString &name, const QVariant &value);
    // The print-out of the window's present parameters, modally (nothing when the report has
    // none), then the same run in the grid. When the grid already shows those parameters over
    // the same data, or the print-out reads the summary, the grid is brought up to date first
    // and printed as it stands. A query that cannot be read is shown in a message, and nothing
    // is printed.
    void PrintReport();
    // ShowReport, then the spreadsheet export (with the wait picture, when there is one).
    void ExportExcel();

    // The values the query reads now: the signed-in year ("fyId") and company ("companyId") and
    // the window's bound parameters.
    ReportParameters parameters() const;
    // The row count and the totals of the last ShowReport.
    const ReportSummary &summary() const { return mSummary; }
    QTableView *reportGrid() const { return mGrid; }
    PagedQueryModel *reportModel() const { return mModel; }
    // The value of a field in the grid's current row; null when there is none.
    QVariant currentValue(const QString &field) const;
    // Opens what the drill-down names for the current row, as a double click anywhere on the
    // grid does; the drill-down's right before the row comes first.
    void openCurrentRow();

    // The export and the print-out of the last ShowReport, their rows streamed from the query.
    ExportSheet exportSheet() const;
    std::unique_ptr<Report> printOut() const;

    // Configuration.
    // A parameter of the query and the texts, read from the window when the report runs;
    // a null value leaves the parameter out.
    void bindParameter(const QString &name, std::function<QVariant()> value);
    // The box shows the total of field after each ShowReport, in the total's format.
    void showTotalIn(const QString &field, QLineEdit *box);
    // A label or text box that shows field of the grid's current row (empty without one).
    void followCurrentRow(QWidget *control, const QString &field);
    void setWaitPicture(QWidget *picture) { mWaitPicture = picture; }

    // The controls most report windows share, placed in twips.
    QLabel *addLabel(const QString &text, int left, int top, int width, QWidget *parent = nullptr);
    // Two date pickers bound to "from" and "to", starting at defaultPeriod().
    std::array<QDateEdit *, 2> addPeriod(int fromLeft, int toLeft, int top, int width);
    QPushButton *addButton(const QString &text, int left, int top, int width);
    // A read-only, right-aligned box that shows a total.
    QLineEdit *addTotalBox(const QString &field, QWidget *parent, int left, int top, int width);
    // The hidden wait picture of the export with its text "Please wait, while data is being
    // exported to Excel ......".
    QWidget *addWaitPicture(int left, int top);

Q_SIGNALS:
    // The grid's current row moved, or the rows were read again.
    void currentRowChanged();
    // The grid was given the first page of a run (ShowReport, showFirstPage).
    void firstPageShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool showRows(const std::optional<ReportSummary> &known, const ReportParameters &params);
    void rowChanged();

    ReportDefinition mDefinition;
    PagedQueryModel *mModel = nullptr;
    QTableView *mGrid = nullptr;
    ReportSummary mSummary;
    ReportParameters mShown; // the parameters of the last ShowReport
    // Where the data file stood when the last ShowReport read it; empty when it failed.
    std::optional<Connection::ChangeMark> mShownMark;
    QList<std::pair<QString, std::function<QVariant()>>> mParameters;
    QList<std::pair<QString, QLineEdit *>> mTotalBoxes;
    QList<std::pair<QWidget *, QString>> mFollowers;
    QWidget *mWaitPicture = nullptr;
};

// A hidden text box: a named control of a report window that holds a value the window passes
// on (a drill-down's number and kind, a filter set from outside).
QLineEdit *hiddenBox(QWidget *parent);

} // namespace meridex
