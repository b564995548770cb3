/*
 * Turns a report definition into a working window: bound controls give the parameters, the
 * definition turns those into a query, and the query fills a paged grid and the totals boxes. Full
 * runs meet in showRows, which stores the parameters, the data file's change mark and the summary
 * together. The export and printOut build on that stored state, so they must follow a run and not
 * precede one. A model reset or a move in the grid goes through rowChanged, which refreshes the
 * follower controls and then signals listeners. Controls have to be bound before the first run
 * that should read them.
 */
#include "reportframe/reportwindow.h"

#include "documents/common/printouts.h"
#include "base/cellvalues.h"
#include "base/clock.h"
#include "base/sqltext.h"
#include "platform/report/report.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/reportexport.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace meridex {

namespace {

// Left leaves the switch and shares the last return, so a value outside the three cases is aligned
// left too instead of falling off the end of the function.
Qt::Alignment gridAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Centre: return Qt::AlignCenter;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QList<GridColumn> gridColumns(const QList<ReportColumn> &columns)
{
    QList<GridColumn> grid;
    for (const ReportColumn &column : columns)
        grid.append({column.caption, column.field, column.format, column.formatter,
                     gridAlignment(column.alignment), column.width});
    return grid;
}

// The cast finds out at run time what the control is. A widget that is neither a label nor a line
// edit is passed over silently, so following the current row with another kind of control shows
// nothing.
void setText(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QLineEdit *>(control))
        box->setText(text);
}

} // namespace

ReportWindow::ReportWindow(ReportDefinition definition, QWidget *parent)
    : QWidget(parent), mDefinition(std::move(definition))
{
    // Closing the window deletes it together with its child controls, so a pointer kept elsewhere
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(mDefinition.caption);
    mModel = new PagedQueryModel(gridColumns(mDefinition.columns), this);
    mGrid = new QTableView(this);
    mGrid->setModel(mModel);
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    mGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < mDefinition.columns.size(); ++column)
        mGrid->setColumnWidth(column, twipsToPixels(mDefinition.columns[column].width));
    connect(mGrid, &QTableView::doubleClicked, this, &ReportWindow::openCurrentRow);
    // A double click off the rows (an empty grid, the room below the last row) drills down too.
    mGrid->viewport()->installEventFilter(this);
    // The selection model exists only once setModel has run, and another setModel would replace it
    // and lose this connection.
    connect(mGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ReportWindow::rowChanged);
    // A reset leaves the view without a current row and Qt sends no row change for that. Choosing
    // the first row covers a result with rows. The direct rowChanged call covers an empty one,
    // where no row can become current and the followers must still be emptied.
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        if (mModel->rowCount() > 0)
            mGrid->setCurrentIndex(mModel->index(0, 0));
        rowChanged();
    });
}

ReportWindow::~ReportWindow() = default;

// Each call asks the bound functions again, so two calls can differ when a control changed in
// between. Code that needs one consistent set for several steps takes a single copy and passes it
// on.
ReportParameters ReportWindow::parameters() const
{
    ReportParameters values;
    values.insert(QStringLiteral("fyId"), SignedIn::session().FYID);
    values.insert(QStringLiteral("companyId"), SignedIn::session().CompanyID);
    for (const auto &[name, value] : mParameters) {
        const QVariant v = value();
        if (!v.isNull())
            values.insert(name, v);
    }
    return values;
}

bool ReportWindow::ShowReport()
{
    return showRows(std::nullopt, parameters());
}

// An empty mark, as after a failed read or showFirstPage, answers false at once, before any bound
// control is asked.
bool ReportWindow::showsPresentParameters() const
{
    // What the grid shows is what would be read again: the same values over the same data.
    return mShownMark && mShown == parameters()
           && SignedIn::connection().changeMark() == mShownMark;
}

bool ReportWindow::showUnlessShown()
{
    return showsPresentParameters() || ShowReport();
}

bool ReportWindow::showWithSummary(const ReportSummary &known)
{
    return showRows(known, parameters());
}

// Works on a copy of mShown, which showRows then stores as the new set. If no bound parameter
// gives the same name and value, mShown no longer equals parameters(), so showUnlessShown will run
// the report again.
bool ReportWindow::showAgainWith(const QString &name, const QVariant &value)
{
    ReportParameters params = mShown;
    params.insert(name, value);
    return showRows(std::nullopt, params);
}

// The summary comes from the first source that has it: the caller's known figures, the first page
// when it tells the whole result, or a query of its own. The totals boxes and the grid are then
// filled from that one summary.
bool ReportWindow::showRows(const std::optional<ReportSummary> &known,
                            const ReportParameters &params)
{
    mSummary = ReportSummary();
    mShown = params;
    const Connection &connection = SignedIn::connection();
    // The mark is taken before anything is read. A change that lands during the reading then
    // leaves the stored mark behind the connection's, and the rows count as outdated rather than
    // as current.
    mShownMark = connection.changeMark();
    const ReportQuery query = mDefinition.query(mShown);
    QString error;
    bool read = true;
    // The grid shows the first page at once, so it is read first: a result shorter than a
    // page, or read through a page form that carries the whole result's figures, is counted
    // and totalled from it, without reading the rows a second time. (A query with a form of
    // its own for the count is summed through that form.)
    std::optional<QList<QVariantList>> firstPage;
    QHash<QString, int> fields;
    // The page is read ahead only when its rows may also give the summary. A failed page read
    // leaves firstPage empty and is not reported here: the run goes on to readSummary, which has
    // an error text to fill.
    if (!known && query.countSql.isEmpty())
        firstPage = queryPage(connection, query, 0, PagedQueryModel::PageSize, &fields);
    const std::optional<ReportSummary> whole =
        firstPage ? ReportQueries::summaryOfFirstRows(*firstPage, fields, mDefinition.totals,
                                                      PagedQueryModel::PageSize)
                  : std::nullopt;
    if (known)
        mSummary = *known;
    else if (whole)
        mSummary = *whole;
    else
        read = ReportQueries::readSummary(connection, query, mDefinition.totals, &mSummary, &error);
    // The boxes are written before the failure test, so a failed run does not leave the figures of
    // an earlier one standing.
    for (const auto &[field, box] : mTotalBoxes)
        box->setText(totalText(mDefinition, mSummary, field));
    if (!read) {
        // mShown already holds the parameters that failed. Without dropping the mark,
        // showsPresentParameters would take the empty grid for their result and showUnlessShown
        // would not try again.
        mShownMark.reset();
        mModel->clear();
        Messages::critical(this, QStringLiteral("The report could not be read.\n") + error,
                           windowTitle());
        return false;
    }
    // A page already read is handed over with its field positions, so that the model need not
    // fetch the same rows once more.
    if (firstPage)
        mModel->setQuery(connection, query, mSummary.rowCount, *firstPage, fields);
    else
        mModel->setQuery(connection, query, mSummary.rowCount);
    Q_EMIT firstPageShown();
    return true;
}

// Replaces the stored parameters and summary as a full run does, but without a change mark, so a
// later showUnlessShown still runs the whole report.
bool ReportWindow::showFirstPage()
{
    mSummary = ReportSummary();
    mShown = parameters();
    // Not a whole run: nothing takes it for the present parameters' rows.
    mShownMark.reset();
    for (const auto &[field, box] : mTotalBoxes)
        box->clear();
    const Connection &connection = SignedIn::connection();
    const ReportQuery query = mDefinition.query(mShown);
    // As many rows as the grid has room for (a page at most): what is on the screen.
    const int rowHeight = std::max(1, mGrid->verticalHeader()->defaultSectionSize());
    // The extra row covers the one cut off at the bottom edge: a viewport 300 pixels high with
    // rows of 24 gives 12 + 1 = 13. The clamp asks for at least one row even when the viewport has
    // no height yet, and for no more than one page.
    const int shown =
        std::clamp(mGrid->viewport()->height() / rowHeight + 1, 1, PagedQueryModel::PageSize);
    QHash<QString, int> fields;
    const std::optional<QList<QVariantList>> page = queryPage(connection, query, 0, shown, &fields);
    if (!page) {
        mModel->clear();
        Messages::critical(this, QStringLiteral("The report could not be read."), windowTitle());
        return false;
    }
    // The model is told of just the rows in hand, so scrolling finds no further rows to ask for
    // until the full run replaces them.
    mSummary.rowCount = page->size();
    mModel->setQuery(connection, query, mSummary.rowCount, *page, fields);
    Q_EMIT firstPageShown();
    return true;
}

bool ReportWindow::showFirstPageAhead()
{
    if (!showFirstPage())
        return false;
    // repaint draws at once. An update would wait for the event loop, which does not run again
    // until ShowReport below has finished, and the early page would never be seen.
    mGrid->repaint();
    return ShowReport();
}

// Takes one of two paths. The first brings the grid up to date and prints from the stored run
// through printOut. The second prints straight from the query with its summary left at the
// default, which is why a definition with printReadsSummary never takes it.
void ReportWindow::PrintReport()
{
    if (!mDefinition.printOut)
        return;
    if (mDefinition.printReadsSummary || showsPresentParameters()) {
        if (!showUnlessShown())
            return;
        std::unique_ptr<Report> report = printOut();
        PrintOuts::show(*report, this);
        return;
    }
    // The print-out sums its own totals, so its first page waits for the query's first rows
    // only; the grid shows the same run once the preview is closed.
    const ReportParameters params = parameters();
    QString error;
    ReportPrint print;
    print.heading = PrintOuts::heading();
    print.parameters = params;
    // Unlike the printOut path, the read is checked before the preview opens, so a query that
    // fails gives a message and no report is built.
    print.rows = readQueryReportData(SignedIn::connection(), mDefinition.query(params), &error);
    if (!print.rows) {
        Messages::critical(this, QStringLiteral("The report could not be read.\n") + error,
                           windowTitle());
        return;
    }
    std::unique_ptr<Report> report = mDefinition.printOut(print);
    PrintOuts::show(*report, this);
    // Uses the params copied before the preview, not the controls' present values, so that the
    // grid shows the run that was printed. A failure here shows its own message.
    showRows(std::nullopt, params);
}

void ReportWindow::ExportExcel()
{
    // The layout is tested first, so a report without export columns runs no query. ShowReport
    // runs even when the grid is up to date, and the sheet is then built from the parameters and
    // summary it stored.
    if (mDefinition.exportLayout.columns.isEmpty() || !ShowReport())
        return;
    exportToSpreadsheet(this, exportSheet(), mWaitPicture);
}

ExportSheet ReportWindow::exportSheet() const
{
    return reportSheet(mDefinition, SignedIn::connection(), mShown, mSummary);
}

// Builds from mShown and mSummary, not from the controls, so the result matches the last run. The
// caller must be ready for null when the definition has no print-out; PrintReport tests for that
// beforehand.
std::unique_ptr<Report> ReportWindow::printOut() const
{
    if (!mDefinition.printOut)
        return nullptr;
    ReportPrint print;
    print.heading = PrintOuts::heading();
    print.parameters = mShown;
    print.summary = mSummary;
    // An empty grid leaves the rows null and starts no query, so the definition's print-out
    // function has to accept a report without rows.
    if (mModel->rowCount() > 0)
        print.rows = queryReportData(SignedIn::connection(), mDefinition.query(mShown));
    return mDefinition.printOut(print);
}

// Without a current row the index is invalid and its row is -1, which gives an invalid QVariant
// instead of a lookup in the model.
QVariant ReportWindow::currentValue(const QString &field) const
{
    const int row = mGrid->currentIndex().row();
    return row >= 0 ? mModel->value(row, field) : QVariant();
}

void ReportWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc, which no control of the window took, closes it as its close box does (the frame it
    // stands in, in the main window); it holds no typed work to ask about.
    if (event->key() == Qt::Key_Escape) {
        // The cast also gives null when there is no parent, and the window then closes itself.
        auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
        frame ? frame->close() : close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only clicks that hit no cell are handled here. A click on a cell already reaches
    // openCurrentRow through the grid's doubleClicked signal, and handling it here as well would
    // open the target twice.
    if (watched == mGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *click = static_cast<QMouseEvent *>(event);
        if (!mGrid->indexAt(click->position().toPoint()).isValid()) {
            openCurrentRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReportWindow::openCurrentRow()
{
    const ReportDrillDown &drill = mDefinition.drillDown;
    if (drill.target == ReportDrillDown::Target::None)
        return;
    Parent *parent = Parent::instance();
    if (drill.rightBeforeRow != 0 && !parent->checkRight(drill.rightBeforeRow))
        return;
    const QVariant key = currentValue(drill.keyField);
    // With no current row, or a row whose key is null, nothing is opened.
    if (key.isNull() || !key.isValid())
        return;
    switch (drill.target) {
    case ReportDrillDown::Target::Document: {
        const int kind = currentValue(drill.kindField).toInt();
        // An empty list of kinds admits every kind. With kinds 1 and 2 listed, a row of kind 5
        // opens nothing. A kind that cannot be read as a number counts as 0.
        if (drill.kinds.isEmpty() || drill.kinds.contains(kind))
            parent->openDocument(key.toLongLong(), kind, drill.side);
        return;
    }
    case ReportDrillDown::Target::AccountLedger: parent->openAccountLedger(key.toString()); return;
    case ReportDrillDown::Target::StockLedger: parent->openStockLedger(key.toString()); return;
    case ReportDrillDown::Target::None: return;
    }
}

// The followers are written before the signal goes out, so a listener that reads one of them finds
// the new row's value.
void ReportWindow::rowChanged()
{
    for (const auto &[control, field] : mFollowers)
        setText(control, Formats::plainText(currentValue(field)));
    Q_EMIT currentRowChanged();
}

// The function is kept and called at every run, so whatever it captures must live as long as the
// window.
void ReportWindow::bindParameter(const QString &name, std::function<QVariant()> value)
{
    mParameters.append({name, std::move(value)});
}

// The box is held by plain pointer and not owned here. It must outlive the window's runs, as a
// child of the window does. Several boxes may show the same field.
void ReportWindow::showTotalIn(const QString &field, QLineEdit *box)
{
    mTotalBoxes.append({field, box});
}

void ReportWindow::followCurrentRow(QWidget *control, const QString &field)
{
    mFollowers.append({control, field});
}

// The position counts from the parent's corner, or from the window's when no parent is given.
QLabel *ReportWindow::addLabel(const QString &text, int left, int top, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent ? parent : this);
    placeTwips(label, left, top, width, 285);
    return label;
}

std::array<QDateEdit *, 2> ReportWindow::addPeriod(int fromLeft, int toLeft, int top, int width)
{
    const auto [from, to] =
        defaultPeriod(Clock::today(), SignedIn::session().FYStart, SignedIn::session().FYEnd);
    std::array<QDateEdit *, 2> pickers{};
    for (int i = 0; i < 2; ++i) {
        pickers[i] = new QDateEdit(i == 0 ? from : to, this);
        pickers[i]->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        acceptTypedDates(pickers[i]);
        pickers[i]->setCalendarPopup(true);
        placeTwips(pickers[i], i == 0 ? fromLeft : toLeft, top, width, 315);
        QDateEdit *picker = pickers[i];
        // The lambda copies the picker's pointer. Capturing the local array by reference would
        // leave it dangling once this method returns.
        bindParameter(i == 0 ? QStringLiteral("from") : QStringLiteral("to"),
                      [picker] { return sqlDate(picker->date()); });
    }
    return pickers;
}

QPushButton *ReportWindow::addButton(const QString &text, int left, int top, int width)
{
    auto *button = new QPushButton(text, this);
    placeTwips(button, left, top, width, 375);
    return button;
}

QLineEdit *ReportWindow::addTotalBox(const QString &field, QWidget *parent, int left, int top,
                                     int width)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    placeTwips(box, left, top, width, 315);
    showTotalIn(field, box);
    return box;
}

// The label is a child of the frame, so showing or hiding the frame takes the text with it. The
// picture is also registered for ExportExcel, so callers need not call setWaitPicture themselves.
QWidget *ReportWindow::addWaitPicture(int left, int top)
{
    auto *picture = new QFrame(this);
    placeTwips(picture, left, top, 6000, 900);
    addLabel(QStringLiteral("Please wait, while data is being exported to Excel ......"), 300, 300,
             5400, picture);
    // Without this the frame would appear together with the window, as visible children do.
    picture->hide();
    setWaitPicture(picture);
    return picture;
}

QLineEdit *hiddenBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->hide();
    return box;
}

} // namespace meridex
