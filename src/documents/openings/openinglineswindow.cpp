/*
 * Runs the editing cycle of a window over the lines of the year's opening document: load, search,
 * save, cancel, delete and import. A derived window hands over its line model and grid through
 * takeLines before anything else is called, and supplies readLines, writeLines and removeLines.
 * Loading goes from reload through readLines, for which showStoredLines does the fetching. A
 * failed read is remembered in mReadFailure, which keeps Save and Print off until a later read
 * succeeds.
 */
#include "documents/openings/openinglineswindow.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/openings/openingaccounts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace meridex {

// Creates the shared controls but leaves SubTran and Grid to takeLines. Both ways to save ask
// maySave first, because SaveBalances itself does not. PrintBill's click and the timer's timeout
// are not connected here.
OpeningLinesWindow::OpeningLinesWindow(const Setup &setup, QWidget *parent)
    : QWidget(parent), mSetup(setup)
{
    setWindowTitle(setup.caption);
    Heading = new QLabel(setup.heading, this);
    Heading->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Heading, 120, 90, 6000, 420);
    TranNo = new QLineEdit(this);
    TranNo->hide();
    SearchBox = new QLineEdit(this);
    FindBttn = new QPushButton(QStringLiteral("Find Next"), this);
    SaveBttn = new QPushButton(QStringLiteral("Save (Ctrl+S)"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    DelBttn = new QPushButton(QStringLiteral("Delete"), this);
    PrintBill = new QPushButton(QStringLiteral("Print"), this);
    ImportBal = new QPushButton(QStringLiteral("Import Balances"), this);
    PrintTimer = new QTimer(this);
    PrintTimer->setSingleShot(true);
    PrintTimer->setInterval(1000);

    connect(SaveBttn, &QPushButton::clicked, this, [this] {
        if (maySave())
            SaveBalances();
    });
    connect(CancelBttn, &QPushButton::clicked, this, &OpeningLinesWindow::cancelCommand);
    connect(DelBttn, &QPushButton::clicked, this, &OpeningLinesWindow::deleteCommand);
    connect(SearchBox, &QLineEdit::textEdited, this, &OpeningLinesWindow::searchTyped);
    connect(FindBttn, &QPushButton::clicked, this, &OpeningLinesWindow::findNext);
    connect(ImportBal, &QPushButton::clicked, this,
            [this] { parentWindow()->openWindow(mSetup.carryWindow, WindowKind::Modal); });
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // The shortcut works while the focus is in this window or its children. It does not go through
    // the button, hence the separate isEnabled test.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        if (SaveBttn->isEnabled() && maySave())
            SaveBalances();
    });
}

OpeningLinesWindow::~OpeningLinesWindow() = default;

Parent *OpeningLinesWindow::parentWindow() const
{
    return Parent::instance();
}

const Session &OpeningLinesWindow::session() const
{
    return SignedIn::session();
}

Connection &OpeningLinesWindow::connection() const
{
    return SignedIn::connection();
}

// Tells two cases apart that both leave mTranNo at 0: no value means the lookup failed and its
// error is kept in mDocumentFailure, while a value of 0 means there is no opening document and is
// no failure.
void OpeningLinesWindow::takeLines(DocumentLines *lines, LineGrid *grid)
{
    SubTran = lines;
    Grid = grid;
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(Grid, &LineGrid::amountsChanged, this, &OpeningLinesWindow::TotalValue);

    QString error;
    const std::optional<qint64> tranNo = OpeningAccounts::openingDocument(
        connection(), {session().FYID, session().CompanyID}, &error);
    mTranNo = tranNo.value_or(0);
    TranNo->setText(mTranNo > 0 ? QString::number(mTranNo) : QString());
    // Not knowing the document is not knowing its lines: the reload says so.
    mDocumentFailure = tranNo ? QString() : error;
}

void OpeningLinesWindow::countFailed(const QString &what, const QString &error)
{
    Messages::critical(this, what + QStringLiteral(" could not be counted.\n") + error,
                       windowTitle());
}

bool OpeningLinesWindow::showStoredLines(int blankRows, const QString &sql,
                                         const QVariantList &params, QString *error)
{
    SubTran->setBlankRows(mPadLines ? blankRows : 0);
    if (!mDocumentFailure.isEmpty()) {
        // Asked again: the document may be readable now.
        const std::optional<qint64> tranNo = OpeningAccounts::openingDocument(
            connection(), {session().FYID, session().CompanyID}, error);
        if (!tranNo)
            return false;
        mDocumentFailure.clear();
        mTranNo = *tranNo;
        TranNo->setText(mTranNo > 0 ? QString::number(mTranNo) : QString());
    }
    // Without a document there are no lines to read: the empty grid is a successful read, so Save
    // stays available.
    if (mTranNo <= 0) {
        SubTran->clear();
        return true;
    }
    const auto rows = SubTran->fetch(parentWindow()->MDXconn, sql, params, error);
    if (!rows)
        return false;
    SubTran->setRows(*rows);
    return true;
}

void OpeningLinesWindow::reload(Padding padding)
{
    Grid->discardOpenEditor();
    mPadLines = padding == Padding::BlankRows;
    QString error;
    const bool read = readLines(&error);
    // Padding holds for one read; later calls of showStoredLines get their blank rows again.
    mPadLines = true;
    if (read) {
        // The buttons are switched on only when recovering from a failed read. A plain reload must
        // not do so, as SaveBalances calls it while it holds its buttons off.
        if (!mReadFailure.isEmpty()) {
            mReadFailure.clear();
            for (QPushButton *button : {SaveBttn, PrintBill})
                button->setEnabled(true);
        }
    } else {
        // No lines rather than a part of them or the former ones: nothing that is not shown
        // can be saved over.
        showNoLines();
        mReadFailure = QStringLiteral("The stored lines could not be read, so Save is off: a "
                                      "save would delete the lines that are not shown. Cancel "
                                      "reads them again.");
        Messages::critical(this, mReadFailure + QStringLiteral("\n") + error, windowTitle());
    }
    applyReadState();
}

// Switches off but never on, so it can follow any code that has enabled buttons.
void OpeningLinesWindow::applyReadState()
{
    const bool read = mReadFailure.isEmpty();
    for (QPushButton *button : {SaveBttn, PrintBill}) {
        if (!read)
            button->setEnabled(false);
        button->setToolTip(read ? QString() : mReadFailure);
    }
}

void OpeningLinesWindow::showFirstRow()
{
    if (SubTran->rowCount() > 0)
        Grid->setCurrentIndex(SubTran->index(0, 0));
}

void OpeningLinesWindow::showNoLines()
{
    Grid->discardOpenEditor();
    SubTran->setBlankRows(0);
    SubTran->setRows({});
}

// Returns whether the lines were written, which stays true when the reload after it fails. After a
// failed write the grid keeps what was typed, so the user can correct it and save again.
bool OpeningLinesWindow::SaveBalances()
{
    if (!mReadFailure.isEmpty()) {
        Messages::inform(this, mReadFailure, QStringLiteral("Cannot Save"));
        return false;
    }
    // The open cell is committed first, so that mayWrite and writeLines see its value.
    if (!Grid->commitOpenEditor() || !mayWrite())
        return false;
    const QList<QPushButton *> buttons = saveButtons();
    for (QPushButton *button : buttons)
        button->setEnabled(false);
    Grid->setEnabled(false);
    QString error;
    const bool saved = writeLines(&error);
    if (saved)
        reload();
    else
        Messages::inform(this, error, QStringLiteral("Cannot Save"));
    Grid->setEnabled(true);
    for (QPushButton *button : buttons)
        button->setEnabled(true);
    applyReadState(); // the reload after the save may have failed
    if (saved)
        showFirstRow();
    return saved;
}

// Drops unsaved edits without asking, and is also the way to retry after a failed read.
void OpeningLinesWindow::cancelCommand()
{
    reload();
    TotalValue();
    cancelled();
    showFirstRow();
}

void OpeningLinesWindow::deleteCommand()
{
    if (Messages::show(this, QStringLiteral("Are you sure, you want to delete opening balances?"),
                       QStringLiteral("Delete Confirmation"), Messages::Icon::None,
                       Messages::Buttons::YesNo)
        != Messages::Answer::Yes)
        return;
    QString error;
    if (!removeLines(&error)) {
        Messages::inform(this, error, QStringLiteral("Cannot Delete"));
        return;
    }
    // The deleted lines are gone from memory too, so that no later save writes them back.
    showNoLines();
}

// True tells the caller it may replace the lines. Yes gives true only if the save went through; No
// gives true and leaves the edits for the caller's reload to drop; Cancel gives false.
bool OpeningLinesWindow::mayDropEdits()
{
    Grid->commitOpenEditor();
    if (!SubTran->changed())
        return true;
    switch (Messages::show(this, QStringLiteral("Do you want to save the changes?"),
                           QStringLiteral("Save Confirmation"), Messages::Icon::Question,
                           Messages::Buttons::YesNoCancel)) {
    case Messages::Answer::Yes: return maySave() && SaveBalances();
    case Messages::Answer::No: return true;
    default: return false;
    }
}

void OpeningLinesWindow::reloadForSearch()
{
    if (!mayDropEdits())
        return;
    reload(Padding::StoredLinesOnly);
    // Clearing by code does not emit textEdited, so searchTyped is not entered again.
    SearchBox->clear();
    TotalValue();
}

int OpeningLinesWindow::nameColumn() const
{
    return SubTran->columnOf(mSetup.nameField);
}

// The search box finds the first line whose name holds the text (literally, letter case
// ignored); none leaves no current line.
void OpeningLinesWindow::searchTyped(const QString &text)
{
    // An empty grid ends the search here, even for an emptied box, so no reload follows.
    if (SubTran->rowCount() == 0)
        return;
    if (text.isEmpty()) {
        reloadForSearch();
        return;
    }
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        if (SubTran->value(row, mSetup.nameField).toString().contains(text, Qt::CaseInsensitive)) {
            Grid->setCurrentIndex(SubTran->index(row, nameColumn()));
            return;
        }
    }
    Grid->setCurrentIndex({});
}

void OpeningLinesWindow::findNext()
{
    if (SubTran->rowCount() == 0)
        return;
    const QString text = SearchBox->text();
    if (text.isEmpty()) {
        reloadForSearch();
        return;
    }
    // Past the last match the search starts over from the line after the first.
    const QModelIndex current = Grid->currentIndex();
    // With matches on rows 2 and 7 and row 2 current, the search starts at 3 and finds 7. The next
    // call finds nothing and clears the current line; the one after starts at 1 and finds 2.
    const int from = (current.isValid() ? current.row() : 0) + 1;
    QModelIndex found;
    for (int row = from; row < SubTran->rowCount() && !found.isValid(); ++row) {
        if (SubTran->value(row, mSetup.nameField).toString().contains(text, Qt::CaseInsensitive))
            found = SubTran->index(row, nameColumn());
    }
    Grid->setCurrentIndex(found);
    Grid->setFocus();
}

// Pairs with importEnded, which switches the grid and these buttons on again. An edit still open
// is discarded, as the reload at the end replaces the lines.
void OpeningLinesWindow::importStarted()
{
    for (QPushButton *button : importButtons())
        button->setEnabled(false);
    Grid->discardOpenEditor();
    Grid->setEnabled(false);
}

void OpeningLinesWindow::importEnded()
{
    reload(Padding::StoredLinesOnly);
    Grid->setEnabled(true);
    TotalValue();
    for (QPushButton *button : importButtons())
        button->setEnabled(true);
    // Comes after the enabling above, so that a failed reload still leaves Save and Print off.
    applyReadState();
}

void OpeningLinesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing moves the focus to the grid; later ones leave it where it was.
    if (mShown)
        return;
    mShown = true;
    Grid->setFocus(Qt::OtherFocusReason);
}

// The refresh is requested on each close, whether or not anything was saved.
void OpeningLinesWindow::closeEvent(QCloseEvent *event)
{
    Navigation::requestRefresh();
    QWidget::closeEvent(event);
}

} // namespace meridex
