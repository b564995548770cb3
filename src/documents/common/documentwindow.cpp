/*
 * Runs the part of an entry window that document kinds share: it builds the header boxes and
 * command buttons, loads, clears, saves, posts, deletes and browses documents, and notices unsaved
 * edits. load() shows a blank document through NewDocument and, when the main window has one
 * waiting in LedgerRef, puts it on show through EditingRecord and loadDocument. Both paths end in
 * markUnedited, whose snapshot edited() compares with later. A save runs from saveCommand through
 * CheckAndSave, its loop of checks and questions, and SaveDocument, to a follow-up picked by
 * AfterSave. NewRec, mLoadedTranNo and mCurrentTranNo say which document the commands work on, and
 * line sets have to be added before load() for their rows to be read.
 */
#include "documents/common/documentwindow.h"
#include "base/clock.h"

#include "base/documentkinds.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/numberbox.h"
#include "documents/common/voucherhandover.h"
#include "domain/documentchecks.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/chosenentry.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowfront.h"
#include "shell/navigation.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlRecord>
#include <QTextEdit>
#include <QTimer>

namespace meridex {

namespace {

// The value the operator edits in widget, a box of the document in window; an invalid value for
// what is no such box: captions, command buttons, and what belongs to a grid, a list or a
// compound box (a combo box's text box, a date box's calendar).
QVariant boxValue(const QWidget *widget, const QWidget *window)
{
    // The walk starts at the parent, so a combo box itself passes while the line edit inside it is
    // turned away. Without this one change would be recorded twice, once for the compound box and
    // once for its inner part.
    for (const QWidget *owner = widget->parentWidget(); owner && owner != window;
         owner = owner->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(owner) || qobject_cast<const QComboBox *>(owner)
            || qobject_cast<const QAbstractSpinBox *>(owner))
            return {};
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(widget))
        return box->text();
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return box->currentText();
    // A QDateEdit is an abstract spin box too, so dates and numbers are both compared by the text
    // they show.
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(widget))
        return box->text();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(widget))
        return box->toPlainText();
    if (const auto *box = qobject_cast<const QTextEdit *>(widget))
        return box->toPlainText();
    // A check box gives its state; a plain push button gives an invalid value, which markUnedited
    // takes as the sign to skip it.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    return {};
}

// Both names are dynamic properties set on the combo box itself, so the marks go away with the box
// and no table of lists has to be kept.
const char ChosenProperty[] = "meridexChosen";   // the operator chose in the list since
const char WatchedProperty[] = "meridexWatched"; // the window follows the list's choices

// A box the operator cannot type into (totals, names filled from a code) changes only with what
// it is computed from.
bool readOnly(const QWidget *widget)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(widget))
        return box->isReadOnly();
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(widget))
        return box->isReadOnly();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(widget))
        return box->isReadOnly();
    if (const auto *box = qobject_cast<const QTextEdit *>(widget))
        return box->isReadOnly();
    // Combo boxes and check boxes end here and count as open to the operator.
    return false;
}

// The posted stamp: a small red circle lettered POSTED.
QPixmap postedStamp(int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels until it is filled; the transparent fill lets the
    // controls under the stamp show through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(200, 0, 0);
    painter.setPen(QPen(red, 3));
    // The pen is 3 wide and reaches 1.5 to each side of the outline, so an inset of 2 keeps the
    // whole ring inside the pixmap.
    painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    QFont font = painter.font();
    font.setBold(true);
    // Whole-number division: a stamp of 64 pixels gets letters of 12 pixels, which leaves room for
    // the word inside the ring.
    font.setPixelSize(size / 5);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("POSTED"));
    return pixmap;
}

// The position is in twips, and the window owns the label, so callers need the pointer only to
// hide the caption later.
QLabel *caption(QWidget *window, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, window);
    placeTwips(label, left, top, width, 285);
    return label;
}

} // namespace

// A closed window deletes itself, so it has to be created with new, and pointers to it end with
// its closing. No document is read here: that waits for load(), after the line sets have been
// added.
DocumentWindow::DocumentWindow(const DocumentDescriptor &descriptor, QWidget *parent)
    : QWidget(parent), mDescriptor(descriptor)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(descriptor.caption);
    resize(sizeFromTwips(WindowWidth, WindowHeight));
    buildControls();
}

DocumentWindow::~DocumentWindow() = default;

// Hides the captions alone; the boxes beside them stay where they are.
void DocumentWindow::hideHeaderCaptions()
{
    for (QLabel *label : std::as_const(mHeaderCaptions))
        label->hide();
}

void DocumentWindow::buildControls()
{
    mHeaderCaptions.append(caption(this, QStringLiteral("Serial No"), 120, 660, 1000));
    DocNo = new QLineEdit(this);
    placeTwips(DocNo, 1140, 630, 1200, 315);
    makeNumberBox(DocNo, mDescriptor.numberDigits);
    selectAllOnFocus(DocNo);

    mHeaderCaptions.append(caption(this, QStringLiteral("Date"), 2580, 660, 600));
    TrDate = new QDateEdit(this);
    TrDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    acceptTypedDates(TrDate);
    TrDate->setCalendarPopup(true);
    // The date box keeps its date within this range whatever is typed. Whether the date also lies
    // between FYStart and FYEnd is a separate question, put by the save's check.
    TrDate->setDateRange(Clock::earliestDate(), Clock::latestDate());
    placeTwips(TrDate, 3120, 630, 1500, 315);

    mHeaderCaptions.append(caption(this, QStringLiteral("Employee Reference"), 4860, 660, 1600));
    EmpList = new QComboBox(this);
    EmpList->setEditable(true);
    // Typed text never becomes a list entry of its own, so a name that matches nobody can still be
    // recognised and refused by employeeValid.
    EmpList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(EmpList, 6480, 630, 3000, 315);

    mHeaderCaptions.append(caption(this, QStringLiteral("Description"), 120, 1060, 1000));
    Desc = new QLineEdit(this);
    limitLength(Desc, 250);
    placeTwips(Desc, 1140, 1030, 8340, 315);
    selectAllOnFocus(Desc);

    CancelOption = new QCheckBox(QStringLiteral("Cancel "), this);
    placeTwips(CancelOption, 9720, 630, 1000, 285);
    // toggled fires for changes made by code as well, so the look follows a loaded document.
    // clicked fires only for the operator's own action, so the right is not asked for while a
    // document loads.
    connect(CancelOption, &QCheckBox::toggled, this, &DocumentWindow::cancelMarkChanged);
    connect(CancelOption, &QCheckBox::clicked, this, &DocumentWindow::cancelMarkClicked);
    // toggled is emitted only on a change, so the look of the unticked box has to be set once by
    // hand.
    cancelMarkChanged();

    PostOpt = new QCheckBox(QStringLiteral("Posted "), this);
    placeTwips(PostOpt, 9720, 1030, 1000, 285);
    // Only the Post button changes the mark.
    PostOpt->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus the box cannot be switched with the space bar either; the attribute above
    // stops only the mouse.
    PostOpt->setFocusPolicy(Qt::NoFocus);
    connect(PostOpt, &QCheckBox::toggled, this, &DocumentWindow::postMarkChanged);

    PostPic = new QLabel(this);
    placeTwips(PostPic, 10740, 480, 960, 960);
    PostPic->setPixmap(postedStamp(twipsToPixels(960)));
    // A stamp over the boxes: it takes no clicks from them.
    PostPic->setAttribute(Qt::WA_TransparentForMouseEvents);
    PostPic->hide();

    WaitLbl = new QLabel(this);
    placeTwips(WaitLbl, 7800, 480, 2900, 960);
    WaitLbl->setWordWrap(true);
    WaitLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WaitLbl->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    WaitLbl->hide();

    // Holds the key of the current document as text. While it is hidden edited() passes over it,
    // so a new key written here does not count as an edit.
    TranNo = new QLineEdit(this);
    TranNo->hide();

    int left = 120;
    // Each call moves left on by the button's width and a gap of 60 twips, so the order of the
    // calls is the order on screen: Add stands at 120, Find at 1180, Save at 2240 and, Save being
    // 1300 wide, Cancel at 3600.
    auto button = [&](const QString &text, int buttonWidth = 1000) {
        auto *b = new QPushButton(text, this);
        placeTwips(b, left, ButtonsTop, buttonWidth, 390);
        left += buttonWidth + 60;
        return b;
    };
    AddBttn = button(QStringLiteral("Add"));
    EditBttn = button(QStringLiteral("Find"));
    SaveBttn = button(QStringLiteral("Save (Ctrl+S)"), 1300);
    CancelBttn = button(QStringLiteral("Cancel"));
    DelBttn = button(QStringLiteral("Delete"));
    RetBttn = button(QStringLiteral("Retrieve Last Saved"), 1700);
    PrevBttn = button(QStringLiteral("<<"), 500);
    PrevBttn->setToolTip(QStringLiteral("Previous Record"));
    NextBttn = button(QStringLiteral(">>"), 500);
    NextBttn->setToolTip(QStringLiteral("Next Record"));
    PostBttn = button(QStringLiteral("Post"));
    PostBttn->setToolTip(QStringLiteral("Post Voucher to give effect to ledgers."));

    connect(AddBttn, &QPushButton::clicked, this, &DocumentWindow::addCommand);
    // clicked carries a bool that would convert to the int parameter; the lambda makes sure that
    // the plain Save passes 0.
    connect(SaveBttn, &QPushButton::clicked, this, [this] { saveCommand(0); });
    connect(CancelBttn, &QPushButton::clicked, this, &DocumentWindow::cancelCommand);
    connect(DelBttn, &QPushButton::clicked, this, &DocumentWindow::deleteCommand);
    connect(RetBttn, &QPushButton::clicked, this, &DocumentWindow::retrieveCommand);
    connect(PrevBttn, &QPushButton::clicked, this, [this] { browse(false); });
    connect(NextBttn, &QPushButton::clicked, this, [this] { browse(true); });
    connect(PostBttn, &QPushButton::clicked, this, &DocumentWindow::postCommand);

    // Started by a save that is to print its voucher. It fires once, a second later, and
    // printVoucher then ends that save by clearing the window.
    PrintTimer = new QTimer(this);
    PrintTimer->setSingleShot(true);
    PrintTimer->setInterval(1000);
    connect(PrintTimer, &QTimer::timeout, this, &DocumentWindow::printVoucher);

    // Ctrl+S saves from anywhere in the window, the line grids included.
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // The shortcut works only while the focus is in this window or one of its children, so several
    // open document windows do not compete for the same keys.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        // A value still in an open cell editor is not yet in the rows that are saved. It is
        // committed first, and a value the grid refuses stops the save.
        for (const LineSetEntry &set : std::as_const(mLineSets)) {
            if (set.grid && !set.grid->commitOpenEditor())
                return;
        }
        // click() does nothing on a disabled button, so the shortcut is barred along with the
        // button while a finished save waits for its follow-up.
        SaveBttn->click();
    });
}

// load, browse and the right checks use the result without testing it, so the main window has to
// exist while a document window is at work.
Parent *DocumentWindow::parentWindow() const
{
    return Parent::instance();
}

Connection &DocumentWindow::connection() const
{
    return SignedIn::connection();
}

const Session &DocumentWindow::session() const
{
    return SignedIn::session();
}

// The order of the calls matters: a set's position is its index in the rows read by loadDocument,
// in the snapshot of markUnedited and in lineCell, where set 0 is the one refusals point into. A
// set may come without a grid. The pointers are kept, so both objects have to live as long as the
// window uses them.
void DocumentWindow::addLines(DocumentLines *lines, const QString &loadSql, LineGrid *grid)
{
    mLineSets.append({lines, loadSql, grid});
    if (grid)
        connect(grid, &LineGrid::amountsChanged, this, [this] { DocumentTotals(); });
}

// Buttons added here are switched on and off together with the common ones by setButtonsEnabled.
// Adding the same button again changes nothing.
void DocumentWindow::addKindButton(QPushButton *button)
{
    if (!mKindButtons.contains(button))
        mKindButtons.append(button);
}

// The blank document comes first and the waiting one is loaded over it, so a document that cannot
// be loaded still leaves a usable window. Employees that cannot be read are reported, and the
// window opens with an empty list.
void DocumentWindow::load()
{
    Parent *parent = parentWindow();
    QString error;
    const auto employees = activeEmployees(connection(), &error);
    EmpList->clear();
    for (const ListEntry &employee : employees.value_or(QList<ListEntry>()))
        EmpList->addItem(employee.name, employee.id);
    if (!employees)
        Messages::critical(this, QStringLiteral("The employees could not be read.\n") + error,
                           mDescriptor.caption);
    // A combo box selects its first entry when an empty list is filled; without this line the
    // first employee would seem to be chosen.
    EmpList->setCurrentIndex(-1);
    LastTranNo = 0;
    if (mConversions)
        mConversions->guardKeys();
    NewDocument();
    if (parent->LOpen) {
        LastTranNo = parent->LedgerRef;
        EditingRecord();
    }
}

// These four values bound what the window can see: browsing, retrieving and loading work only on
// documents of this kind, series, company and year.
HeaderSet DocumentWindow::headerSet() const
{
    return {mDescriptor.kind, mDescriptor.series, session().CompanyID, session().FYID};
}

// Has three results: true, false, and no value when the read failed. In the last case the message
// has already been shown, so callers just stop.
std::optional<bool> DocumentWindow::inHeaderSet(qint64 tranNo)
{
    QString error;
    const std::optional<bool> found = headerSetHas(connection(), headerSet(), tranNo, &error);
    if (!found)
        return headerSetFailed(error);
    return found;
}

// 0 means that the set is empty, and no value means a failed read that has already been reported.
// Callers have to test the two apart.
std::optional<qint64> DocumentWindow::lastInHeaderSet()
{
    QString error;
    const std::optional<qint64> last = meridex::lastInHeaderSet(connection(), headerSet(), &error);
    if (!last)
        return headerSetFailed(error);
    return last;
}

// Returns std::nullopt itself, so callers with different optional types can show the message and
// give up in one statement.
std::nullopt_t DocumentWindow::headerSetFailed(const QString &error)
{
    Messages::critical(this, QStringLiteral("The documents could not be read.\n") + error,
                       mDescriptor.caption);
    return std::nullopt;
}

// 0 means that there is no document further on in that direction; browse then stays where it is.
std::optional<qint64> DocumentWindow::neighbourInHeaderSet(qint64 tranNo, bool forward)
{
    QString error;
    const std::optional<qint64> neighbour =
        meridex::neighbourInHeaderSet(connection(), headerSet(), tranNo, forward, &error);
    if (!neighbour)
        return headerSetFailed(error);
    return neighbour;
}

// Brings the window back to an empty document, at opening and after a save, a delete or a cancel.
// mLoadedTranNo becomes 0, which no later load should take for the same document, and the kind's
// own defaults are set by clearKindHeader and afterNewDocument before the snapshot is taken.
void DocumentWindow::NewDocument()
{
    mGoodsAnswers.forget();
    NewRec = true;
    mLoadedTranNo = 0;
    mLoadedDocNo = 0;
    for (const LineSetEntry &set : std::as_const(mLineSets)) {
        // An open cell editor belongs to a row that is about to go, so it is dropped before the
        // rows are cleared.
        if (set.grid)
            set.grid->discardOpenEditor();
        set.lines->clear();
    }

    QString error;
    // The number is proposed, not reserved: at the save the check can still replace it through
    // renumberTo.
    const std::optional<qint64> next =
        nextDocumentNumber(connection(), mDescriptor.kind, session().CompanyID, session().FYID,
                           mDescriptor.series, &error);
    // A number that cannot be proposed is left for the operator (the save checks it).
    DocNo->setText(next ? QString::number(*next) : QString());
    if (!next)
        Messages::critical(this, QStringLiteral("The next number could not be read.\n") + error,
                           mDescriptor.caption);
    // A new document stands on the last stored one, so the first press of << opens that one and
    // not the one before it.
    mCurrentTranNo = lastInHeaderSet().value_or(0); // a failure has said so
    TranNo->setText(mCurrentTranNo ? QString::number(mCurrentTranNo) : QString());

    TrDate->setDate(Clock::today());
    // Setting the index to -1 changes nothing when it is -1 already, and text typed by the
    // operator would stay; the edit text is therefore cleared separately.
    EmpList->setCurrentIndex(-1);
    EmpList->setEditText(QString());
    Desc->clear();
    clearKindHeader();
    CancelOption->setChecked(false);
    PostOpt->setChecked(session().AutoPost == Posting::Automatic);
    WaitLbl->hide();
    DocumentTotals();
    afterNewDocument();
    // SaveDocument switches the grids and buttons off once a document is stored; this is where
    // they come back for the next one.
    setGridsAttached(true);
    setButtonsEnabled(true);
    enablePostButton();
    // Has to follow every default set above, or the defaults themselves would count as the
    // operator's edits.
    markUnedited();
    if (mFocusAfterNew) {
        // The request holds for one new document only; a later Add or Cancel leaves the focus
        // alone.
        mFocusAfterNew = false;
        // After a save the operator goes on with the next document, unless the focus has gone
        // to another window meanwhile (a conversion opens its document).
        const QWidget *focus = QApplication::focusWidget();
        QWidget *first = firstHeaderField();
        if (first && (!focus || isAncestorOf(focus)))
            first->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *DocumentWindow::firstHeaderField() const
{
    return TrDate;
}

// Takes the state that edited() compares with: the value of each box boxValue accepts and a copy
// of the rows of each line set. It has to be called after the last change made by code. Hidden and
// read-only boxes are recorded too, because edited() judges them by their state at the time it is
// asked.
void DocumentWindow::markUnedited()
{
    mUneditedBoxes.clear();
    // The search goes through all levels, so boxes that a kind puts into nested containers are
    // found as well.
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QVariant value = boxValue(widget, this);
        if (!value.isValid())
            continue;
        mUneditedBoxes.append({widget, value});
        // A list filled later (the cached lists arrive after the window opened) shows another
        // entry without the operator: a list counts only once the operator has chosen in it.
        if (auto *list = qobject_cast<QComboBox *>(widget)) {
            list->setProperty(ChosenProperty, false);
            // This method runs for each document shown, so the connections are made once per list;
            // otherwise they would pile up with every new or loaded document.
            if (!list->property(WatchedProperty).toBool()) {
                list->setProperty(WatchedProperty, true);
                const auto chosen = [list] { list->setProperty(ChosenProperty, true); };
                // activated and the line edit's textEdited are emitted for the operator's actions
                // alone, not for setCurrentIndex or setEditText, so filling the box from code
                // leaves the list unchosen.
                connect(list, &QComboBox::activated, list, chosen);
                if (QLineEdit *typed = list->lineEdit())
                    connect(typed, &QLineEdit::textEdited, list, chosen);
            }
        }
    }
    // Kept in the order of mLineSets, since edited() pairs the two by index.
    mUneditedLines.clear();
    for (const LineSetEntry &set : std::as_const(mLineSets))
        mUneditedLines.append(set.lines->rows());
}

// Compares values, not keystrokes: a description changed and then typed back as it was counts as
// unedited.
bool DocumentWindow::edited() const
{
    for (const UneditedBox &entry : mUneditedBoxes) {
        // A box deleted since the snapshot reads as null and is skipped. isVisibleTo looks only at
        // what is hidden inside this window, so a window that is itself hidden still reports its
        // edits.
        if (!entry.box || !entry.box->isVisibleTo(this) || readOnly(entry.box))
            continue;
        if (qobject_cast<const QComboBox *>(entry.box.data())
            && !entry.box->property(ChosenProperty).toBool())
            continue;
        if (boxValue(entry.box, this) != entry.value)
            return true;
    }
    // The second bound covers a line set added after the snapshot, which has no earlier rows to be
    // compared with.
    for (qsizetype i = 0; i < mLineSets.size() && i < mUneditedLines.size(); ++i) {
        if (mLineSets[i].lines->rows() != mUneditedLines[i])
            return true;
    }
    return false;
}

// Returns true when the window may go: nothing was edited, or the edits were saved or given up,
// and the operator does not stay for a document that still awaits batches.
bool DocumentWindow::mayClose()
{
    // What is typed in a cell counts as typed; a value the grid refuses keeps the window open.
    for (const LineSetEntry &set : std::as_const(mLineSets)) {
        if (set.grid && !set.grid->commitOpenEditor())
            return false;
    }
    if (edited()) {
        // The question is the window's own: it speaks from the front, its title in view (the
        // main window's Exit asks one window after another).
        bringToFront(this);
        switch (Messages::show(this, QStringLiteral("Do you want to save the changes?"),
                               QStringLiteral("Save Confirmation"), Messages::Icon::None,
                               Messages::Buttons::YesNoCancel)) {
        // No gives up the edits but still leads to the question about awaiting batches below;
        // Cancel keeps the window open at once.
        case Messages::Answer::No: break;
        case Messages::Answer::Yes:
            // The window's own Save: a refused or failed save, or one the posting convention
            // does not run, leaves the edit on show and the window open.
            SaveBttn->click();
            // click() reports no result. A save that succeeded has taken a new snapshot, so
            // edited() turning false is the sign that it went through.
            if (edited())
                return false;
            break;
        default: return false;
        }
    }
    return mayLeaveAwaitingDocument();
}

bool DocumentWindow::mayLeaveAwaitingDocument()
{
    if (NewRec)
        return true;
    // Read now: the document may have been finished elsewhere since it was loaded. A file that
    // cannot be read asks nothing; the document stays stored as it is.
    const std::optional<bool> awaits = AwaitingBatches::awaits(connection(), mLoadedTranNo);
    if (!awaits.value_or(false))
        return true;
    bringToFront(this);
    return Messages::show(this, AwaitingBatches::closeQuestion(mDescriptor.kind, mLoadedDocNo),
                          DocumentConversion::awaitingBatchesTitle(), Messages::Icon::None,
                          Messages::Buttons::YesNo)
           == Messages::Answer::Yes;
}

// The file is read only for a stored document of the two goods groups; for anything else mayWait
// is false and the note is simply hidden.
void DocumentWindow::showWhetherAwaiting()
{
    const int kind = mDescriptor.kind;
    const bool mayWait = !NewRec
                         && (DocKind::isOneOf(kind, DocKind::SaleGoodsOut)
                             || DocKind::isOneOf(kind, DocKind::PurchaseGoodsIn));
    // A file that cannot be read shows nothing here: the save and the close question read again.
    const bool awaits =
        mayWait && AwaitingBatches::awaits(connection(), mLoadedTranNo).value_or(false);
    WaitLbl->setText(awaits ? AwaitingBatches::waitingNote(mDescriptor.kind) : QString());
    WaitLbl->setVisible(awaits);
}

void DocumentWindow::enablePostButton()
{
    PostBttn->setEnabled(postAllowed());
}

bool DocumentWindow::postAllowed()
{
    return mDescriptor.postRight == 0 || parentWindow()->isAllowed(mDescriptor.postRight);
}

bool DocumentWindow::checkChangeRight()
{
    return mDescriptor.windowRight == 0 || parentWindow()->checkRight(mDescriptor.windowRight);
}

bool DocumentWindow::checkPostRight()
{
    return mDescriptor.postRight == 0 || parentWindow()->checkRight(mDescriptor.postRight);
}

// The document to open is passed in the main window's LedgerRef, with LOpen as the sign that one
// is waiting. LOpen is taken back only after the load has succeeded.
bool DocumentWindow::EditingRecord()
{
    Parent *parent = parentWindow();
    if (!loadDocument(parent->LedgerRef))
        return false;
    parent->LOpen = false;
    return true;
}

// Works in two halves. The first tests that the document is in the set and reads its header and
// all its lines into local variables, and it can return false after a message. From NewRec = false
// on there is no early return, so the window never shows one document's header over another's
// lines.
bool DocumentWindow::loadDocument(qint64 tranNo)
{
    const std::optional<bool> found = inHeaderSet(tranNo);
    if (!found)
        return false; // said so
    if (!*found) {
        showRecordNotFound(this);
        return false;
    }
    // Read everything first: a failure leaves the window's document as it was.
    QString error;
    const std::optional<QSqlRecord> header = documentHeader(connection(), tranNo, &error);
    // No value is a failed read, told with its error; an empty record is a document that is no
    // longer there.
    if (!header || header->isEmpty()) {
        if (header) {
            showRecordNotFound(this);
        } else {
            Messages::critical(this, QStringLiteral("The document could not be loaded.\n") + error,
                               QStringLiteral("Record Not Found"));
        }
        return false;
    }
    const QSqlRecord record = *header;
    QList<QList<QVariantList>> lineRows;
    for (const LineSetEntry &set : std::as_const(mLineSets)) {
        auto rows = set.lines->fetch(connection(), set.loadSql, {tranNo}, &error);
        if (!rows) {
            Messages::critical(this, QStringLiteral("The document could not be loaded.\n") + error,
                               QStringLiteral("Record Not Found"));
            return false;
        }
        // One entry is added per line set, sets without a grid included, so that lineRows[i]
        // belongs to mLineSets[i] below.
        lineRows.append(*rows);
    }

    NewRec = false;
    // Has to come before mLoadedTranNo takes the new key. Loading the same document again keeps
    // the answers; after NewDocument the stored key is 0 and they are dropped.
    if (tranNo != mLoadedTranNo)
        mGoodsAnswers.forget(); // answers about another document's goods
    mLoadedTranNo = tranNo;
    // Keeps the number as stored. The box can be retyped, while the questions about deleting and
    // closing have to name the document that is in the file.
    mLoadedDocNo = record.value(QStringLiteral("DocNo")).toLongLong();
    mCurrentTranNo = tranNo;
    TranNo->setText(QString::number(tranNo));
    DocNo->setText(record.value(QStringLiteral("DocNo")).toString());
    // Only the first ten characters are read, so a stored value of the form yyyy-MM-ddThh:mm:ss
    // gives its yyyy-MM-dd part.
    TrDate->setDate(QDate::fromString(record.value(QStringLiteral("TranDate")).toString().left(10),
                                      Qt::ISODate));
    showEmployee(record.value(QStringLiteral("EmpID")).toLongLong());
    Desc->setText(record.value(QStringLiteral("Desc")).toString());
    CancelOption->setChecked(record.value(QStringLiteral("Cancel")).toInt() != 0);
    PostOpt->setChecked(record.value(QStringLiteral("Posted")).toInt() != 0);
    fillKindHeader(record);
    for (int i = 0; i < mLineSets.size(); ++i) {
        if (mLineSets[i].grid)
            mLineSets[i].grid->discardOpenEditor();
        mLineSets[i].lines->setRows(lineRows[i]);
    }
    DocumentTotals();
    setGridsAttached(true);
    enablePostButton(); // the posting right as it stands now
    // Reads NewRec and mLoadedTranNo, so it has to come after both have been set above.
    showWhetherAwaiting();
    markUnedited();
    return true;
}

// findData gives -1 for an id that the list does not hold. The text is then cleared as well,
// because an index that was -1 before would leave the old text standing.
void DocumentWindow::showEmployee(qint64 empId)
{
    const int employee = EmpList->findData(empId);
    EmpList->setCurrentIndex(employee);
    if (employee < 0)
        EmpList->setEditText(QString());
}

// An empty box is valid, as a document may go without an employee; text that leads to no list
// entry is not.
bool DocumentWindow::employeeValid() const
{
    return EmpList->currentText().isEmpty() || chosenEntry(EmpList, Qt::MatchFixedString) >= 0;
}

// Gives 0 both for an empty box and for text without a match. The check tells the two apart by
// employeeValid, which commonInputs hands over beside it.
qint64 DocumentWindow::chosenEmployee() const
{
    const int index = chosenEntry(EmpList, Qt::MatchFixedString);
    return index >= 0 ? EmpList->itemData(index).toLongLong() : 0;
}

DocumentHeader DocumentWindow::commonHeader() const
{
    DocumentHeader header;
    header.docNo = DocumentChecks::documentNumber(DocNo->text());
    header.tranDate = TrDate->date();
    header.empId = chosenEmployee();
    header.desc = Desc->text();
    header.tranType = mDescriptor.kind;
    header.posted = PostOpt->isChecked();
    header.cancel = CancelOption->isChecked();
    return header;
}

CountingRules::Scope DocumentWindow::scope() const
{
    return {session().FYID, session().CompanyID};
}

// Gathers what the check needs from the window and the session. loadedTranNo is 0 for a new
// document, and goodsMove is empty until the question about the goods has been answered, so the
// same document can be checked once without and once with the answer.
DocumentInputs DocumentWindow::commonInputs() const
{
    DocumentInputs inputs;
    inputs.scope = scope();
    inputs.docNoText = DocNo->text();
    inputs.loadedTranNo = NewRec ? 0 : mLoadedTranNo;
    inputs.fyStart = session().FYStart;
    inputs.fyEnd = session().FYEnd;
    inputs.employeeValid = employeeValid();
    inputs.stockSetting = session().StockMovement;
    inputs.autoPost = session().AutoPost == Posting::Automatic;
    inputs.goodsMove = mGoodsMove;
    return inputs;
}

// The first hint that leads to a box wins: the number, then the date or employee recognised by the
// message, then a line, the party and the location. A refusal with focusLine 2, for example, puts
// the focus on the third line of the first line set.
void DocumentWindow::refuse(const SaveCheck &check)
{
    Messages::inform(this, check.refusal, DocumentChecks::cannotSaveTitle());
    // The operator goes on at the box the message names.
    QWidget *named = check.focusNumber ? DocNo : boxNamedBy(check.refusal);
    if (!named && check.focusLine >= 0)
        named = lineCell(0, check.focusLine, check.focusField); // a refusal about the lines
    if (!named && check.focusParty)
        named = partyBox();
    if (!named && check.focusLocation)
        named = locationBox();
    // A box that is hidden or switched off is passed over, and the focus stays where it was.
    if (named && named->isVisibleTo(this) && named->isEnabled())
        named->setFocus(Qt::OtherFocusReason);
}

// Goes to the first line of the first line set. Where that set has no grid, lineCell gives null
// and nothing happens.
void DocumentWindow::focusFirstBatch()
{
    QWidget *grid = lineCell(0, 0, QStringLiteral("BatchNo"));
    if (grid && grid->isVisibleTo(this) && grid->isEnabled())
        grid->setFocus(Qt::OtherFocusReason);
}

// The date and the employee are recognised by building their messages again and comparing the
// texts. A refusal about them therefore has to carry the text of these functions unchanged, or the
// focus will not find its box.
QWidget *DocumentWindow::boxNamedBy(const QString &refusal) const
{
    if (refusal == DocumentChecks::dateInYear(TrDate->date(), session().FYStart, session().FYEnd))
        return TrDate;
    if (refusal == DocumentChecks::employee(false))
        return EmpList;
    return nullptr;
}

// Returns the grid, not a widget of the cell: the cell is made current and the caller gives the
// grid the focus. The result is null for a negative line, a set that does not exist or a set
// without a grid.
QWidget *DocumentWindow::lineCell(int lineSet, int line, const QString &field)
{
    if (line < 0 || lineSet < 0 || lineSet >= mLineSets.size() || !mLineSets.at(lineSet).grid)
        return nullptr;
    // The cell of the field where the grid shows that field, else the line's first cell.
    const LineSetEntry &set = mLineSets.at(lineSet);
    const int column = field.isEmpty() ? -1 : set.lines->columnOf(field);
    set.grid->setCurrentIndex(
        set.lines->index(line, column >= 0 && !set.grid->isColumnHidden(column) ? column : 0));
    return set.grid;
}

// afterSave says what follows a successful save, and 0 is what the Save button passes. The right
// is asked before anything else, so a user without it never sees the question about posting again.
void DocumentWindow::saveCommand(int afterSave)
{
    if (!checkChangeRight())
        return;
    // Whether the operator may post is asked now: a right denied since the window opened makes
    // an edited posted document go through the re-post question.
    switch (saveDecision(NewRec, PostOpt->isChecked(), postAllowed(), session().AutoPost)) {
    case SaveDecision::Save:
        // Set before the save because conversionRequest reads it during the save and the follow-up
        // is chosen by it afterwards.
        AfterSave = afterSave;
        CheckAndSave();
        return;
    case SaveDecision::AskRepost: break;
    }
    const bool yes = Messages::show(this,
                                    QStringLiteral("Editing this transaction would require this "
                                                   "voucher to be posted again. Do you want to "
                                                   "continue?"),
                                    QStringLiteral("Save Confirmation"), Messages::Icon::None,
                                    Messages::Buttons::YesNo)
                     == Messages::Answer::Yes;
    // Yes takes the posted mark off before saving, since commonHeader stores what the box shows.
    // No loads the stored document over the edits and goes on to save only if repostNoSavesAgain
    // lists this afterSave.
    if (yes) {
        PostOpt->setChecked(false);
    } else if (!reloadDocument() || !mDescriptor.repostNoSavesAgain.contains(afterSave)) {
        // The edits are dropped; the kinds that say so write the stored document again (a
        // document gone meanwhile has nothing stored to write).
        return;
    }
    AfterSave = afterSave;
    // The stored document stays posted until a save un-posts it: a refused or failed save
    // leaves the mark as it was.
    if (!CheckAndSave() && yes)
        PostOpt->setChecked(true);
}

bool DocumentWindow::reloadDocument()
{
    return loadDocument(mLoadedTranNo);
}

// Anything but a Yes comes back as false. A question with noByDefault hands No to the message as
// its default answer.
bool askSaveQuestion(QWidget *parent, const SaveQuestion &question)
{
    return Messages::show(parent, question.text, question.title, Messages::Icon::None,
                          Messages::Buttons::YesNo,
                          question.noByDefault ? std::optional(Messages::Answer::No) : std::nullopt)
           == Messages::Answer::Yes;
}

// checkAndSaveAnswered returns from many places; clearing the answer here, around the call, covers
// all of them.
bool DocumentWindow::CheckAndSave()
{
    // The answer about the goods belongs to this save alone.
    mGoodsMove.reset();
    const bool saved = checkAndSaveAnswered();
    mGoodsMove.reset();
    return saved;
}

// Returns true only after the document is stored and its follow-up has run or been started, so the
// window may already show a new document when the caller goes on.
bool DocumentWindow::checkAndSaveAnswered()
{
    // A conversion made with the save may ask its own question once the save's answer is known:
    // nothing was written, and the save is made again with every answer. The save's own
    // questions are not asked again: their answers stand for this press.
    QStringList answeredYes;
    // Rounds 0 to 2 can each put one conversion question and save again; a question that still
    // comes back in round 3 is told as a failure, so the loop makes at most four attempts.
    for (int round = 0;; ++round) {
        mGoodsMove.reset();
        SaveCheck check = checkDocument(commonInputs());
        if (check.stockQuestion && !check.refused()) {
            // Yes and No both save, the answer weighed by the check again: Yes may ask more of
            // the lines (their batches, once the goods move). Cancel saves nothing.
            mGoodsMove = mGoodsAnswers.answer(this, check.stockQuestion->text);
            if (!mGoodsMove)
                return false;
            check = checkDocument(commonInputs());
        }
        // The box is changed before the save because commonHeader takes the number from it.
        if (check.renumberTo)
            DocNo->setText(QString::number(*check.renumberTo)); // a new document, without a word
        if (check.refused()) {
            refuse(check);
            return false;
        }
        // Answers are remembered by the text of the question, so one whose wording changes in a
        // later round, with another number for instance, is asked anew.
        if (check.question && !answeredYes.contains(check.question->text)) {
            if (!askSaveQuestion(this, *check.question)) {
                // No: the operator goes on at the line the question is about.
                const SaveQuestion &question = *check.question;
                if (QWidget *cell =
                        lineCell(question.focusLineSet, question.focusLine, question.focusField);
                    cell && cell->isVisibleTo(this) && cell->isEnabled())
                    cell->setFocus(Qt::OtherFocusReason);
                return false;
            }
            answeredYes << check.question->text;
        }
        if (SaveDocument())
            break;
        // An empty text means that the save failed for a reason SaveDocument has already told, so
        // nothing more is said here.
        const QString asked = mConversions ? mConversions->takeQuestion() : QString();
        if (asked.isEmpty())
            return false;
        // Asked once each: a question that comes back unanswered is told as the failure.
        if (round >= 3) {
            Messages::critical(this,
                               QStringLiteral("The document could not be saved.\n") + mSaveFailure,
                               DocumentChecks::cannotSaveTitle());
            return false;
        }
        if (!mConversions->answer(asked))
            return false;
    }
    // Until here the answers outlive a refused or failed attempt, so that a new press can use
    // them; once the document is stored they are spent.
    mGoodsAnswers.forget();
    // Exactly one follow-up is taken, tried in this order: a new document, the voucher after the
    // timer's delay, a conversion, and runAfterSave for everything else.
    if (AfterSave == SaveAndNew)
        NewDocument();
    else if (AfterSave == mDescriptor.voucherAfterSave)
        PrintTimer->start();
    else if (!mConversions || !mConversions->start(AfterSave))
        runAfterSave(AfterSave);
    return true;
}

// The first call creates the conversion command and later calls add their targets to the same one.
// A kind that never calls this leaves mConversions null, which is why the methods around it test
// the pointer. The button and the timer are handed back through the last two parameters.
void DocumentWindow::addConversion(const ConversionTarget &target, QPushButton *&button,
                                   QTimer *&timer)
{
    if (!mConversions)
        mConversions = new ConversionCommand(this, mDescriptor.conversion);
    const ConversionCommand::Button controls = mConversions->add(target);
    addKindButton(controls.button);
    button = controls.button;
    timer = controls.timer;
}

// Depends on AfterSave, so it describes the conversion of the save now running; no value means
// that the save converts nothing.
std::optional<DocumentConversion::Request> DocumentWindow::conversionRequest() const
{
    return mConversions ? mConversions->request(AfterSave) : std::nullopt;
}

void DocumentWindow::setConverted(const std::optional<DocumentConversion::Converted> &converted)
{
    if (mConversions)
        mConversions->setConverted(converted);
}

bool DocumentWindow::conversionWaiting() const
{
    return mConversions && mConversions->waiting();
}

qint64 DocumentWindow::convertedTranNo() const
{
    return mConversions ? mConversions->converted() : 0;
}

// Whatever was asked for, the window goes on with a new document, which also switches its buttons
// and grids back on.
void DocumentWindow::runAfterSave(int afterSave)
{
    Q_UNUSED(afterSave)
    NewDocument();
}

// SaveDocument takes this once per attempt, so everything written in one save carries the same
// time. The first six values are given by position and have to follow the order of the fields in
// SaveContext.
SaveContext DocumentWindow::saveContext() const
{
    SaveContext context{session().FYID,
                        session().CompanyID,
                        session().MDXUser,
                        Clock::now(),
                        false,
                        session().AutoPost == Posting::Automatic};
    context.stockSetting = session().StockMovement;
    context.goodsMove = mGoodsMove;
    return context;
}

// Makes one attempt to write. False means that nothing was stored and either a message has been
// shown or a conversion question waits to be taken. True leaves the window locked until
// NewDocument runs.
bool DocumentWindow::SaveDocument()
{
    const SaveContext context = saveContext();
    QString error;
    if (mConversions) {
        // What an earlier save's conversion left.
        mConversions->takeRefusal();
        mConversions->takeQuestion();
    }
    // A save of a stored goods document may change which document counts the goods its chain
    // carries (a cancel, an un-post, an un-cancel, a post, an answer): told after it.
    std::optional<StockMark::Carriers> carriers;
    const bool answered = mGoodsMove.has_value();
    // The carriers have to be read before the write, which may change them. A new document has
    // none yet, so carriers stays empty and nothing is told afterwards.
    if (!NewRec && !readCarriers(&carriers))
        return false;
    const std::optional<SavedDocument> saved = saveDocument(context, &error);
    // The order of the tests matters: a pending question goes back without a message, a refused
    // conversion is told in its own words, and only what remains is reported as a failed save.
    if (!saved) {
        // A conversion that stopped for its question, nothing written: the caller asks it.
        if (mConversions && mConversions->hasQuestion()) {
            mSaveFailure = error;
            return false;
        }
        // A conversion its write refused is told as at its button: nothing was being saved but
        // for it.
        if (const QString refused = mConversions ? mConversions->takeRefusal() : QString();
            !refused.isEmpty()) {
            Messages::inform(this, refused, DocumentConversion::cannotConvertTitle());
            return false;
        }
        Messages::critical(this, QStringLiteral("The document could not be saved.\n") + error,
                           DocumentChecks::cannotSaveTitle());
        return false;
    }
    const qint64 tranNo = saved->tranNo;
    DocNo->setText(QString::number(saved->docNo)); // the number it was saved under
    // NewRec keeps its value here and the voucher waits for a second, so another press of Save on
    // a new document in that time would store it again. The controls therefore stay off until
    // NewDocument.
    setButtonsEnabled(false);
    PostBttn->setEnabled(false);
    setGridsAttached(false);
    mCurrentTranNo = tranNo;
    TranNo->setText(QString::number(tranNo));
    // LastTranNo is what Retrieve Last Saved goes back to, and SavedTranNo is what printVoucher
    // prints.
    LastTranNo = tranNo;
    SavedTranNo = tranNo;
    // Makes the stored state the unedited one, so closing the window now asks nothing and mayClose
    // can see that its save succeeded.
    markUnedited();
    if (carriers) {
        QString failure;
        // A step means that there may be something to tell, no step without a failure means there
        // is not, and a failure is reported. The document is already stored in all three cases, so
        // none of them turns the result into false.
        if (const std::optional<StockMark::Stop> step =
                StockMark::stepOf(connection(), tranNo, *carriers, answered, &failure))
            tellCarriers(carriers, *step);
        else if (!failure.isEmpty())
            Messages::critical(this,
                               QStringLiteral("Which documents still carry its goods could not be "
                                              "read.\n")
                                   + failure,
                               StockMark::questionTitle());
    }
    // Taken up by the next NewDocument, whether that follows at once or only after the voucher has
    // been printed.
    mFocusAfterNew = true;
    return true;
}

// For kinds outside the two goods groups it returns true and leaves carriers empty, which
// tellCarriers takes as nothing to tell. False means that the read failed and has been reported,
// and the caller must not go on to write.
bool DocumentWindow::readCarriers(std::optional<StockMark::Carriers> *carriers)
{
    if (!DocKind::isOneOf(mDescriptor.kind, DocKind::SaleGoodsOut)
        && !DocKind::isOneOf(mDescriptor.kind, DocKind::PurchaseGoodsIn))
        return true;
    QString error;
    *carriers = StockMark::carriersOf(connection(), mLoadedTranNo, &error);
    if (*carriers)
        return true;
    Messages::critical(this, QStringLiteral("The document could not be saved.\n") + error,
                       DocumentChecks::cannotSaveTitle());
    return false;
}

// Runs after the write, so a failure here is only reported and undoes nothing. An empty notice
// means that there is nothing to say.
void DocumentWindow::tellCarriers(const std::optional<StockMark::Carriers> &carriers,
                                  StockMark::Stop stop)
{
    if (!carriers || carriers->tranNos.isEmpty())
        return;
    QString error;
    const std::optional<QString> notice =
        StockMark::leftNotice(connection(), *carriers, stop, session().StockMovement, &error);
    if (!notice)
        Messages::critical(this,
                           QStringLiteral("Which documents still carry its goods could not be "
                                          "read.\n")
                               + error,
                           StockMark::questionTitle());
    else if (!notice->isEmpty())
        Messages::inform(this, *notice, StockMark::questionTitle());
}

// Post is not among these buttons: enablePostButton sets it by the posting right, so switching the
// others on cannot offer it to someone who may not post.
void DocumentWindow::setButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {AddBttn, SaveBttn, CancelBttn, DelBttn, EditBttn, RetBttn})
        button->setEnabled(enabled);
    for (QPushButton *button : std::as_const(mKindButtons))
        button->setEnabled(enabled);
}

// A set without a grid is skipped. The grids are only disabled, so a document that has just been
// saved stays readable in them.
void DocumentWindow::setGridsAttached(bool attached)
{
    for (const LineSetEntry &set : std::as_const(mLineSets)) {
        if (set.grid)
            set.grid->setEnabled(attached);
    }
}

// Follows every change of the mark, whether by a load, a new document or the Post button, so the
// button's text and the stamp cannot differ from it. It uses PostPic and PostBttn, which
// buildControls makes after connecting it, so the mark must not change before they exist.
void DocumentWindow::postMarkChanged()
{
    const bool posted = PostOpt->isChecked();
    PostBttn->setText(posted ? QStringLiteral("Un-Post") : QStringLiteral("Post"));
    PostPic->setVisible(posted);
    if (posted)
        PostPic->raise(); // whole, over the controls a kind placed after it
}

// Writes nothing: it only turns the mark, which the next save stores and which counts as an edit
// until then. It needs both the right to the window and the right to post.
void DocumentWindow::postCommand()
{
    if (!checkChangeRight() || !checkPostRight())
        return;
    PostOpt->setChecked(!PostOpt->isChecked());
}

// setChecked emits toggled but not clicked, so putting the mark back does not lead here again,
// while its colour and weight are still brought up to date.
void DocumentWindow::cancelMarkClicked(bool checked)
{
    // The operator's tick cancels (or restores) the document: refused, the mark goes back.
    if (!checkChangeRight())
        CancelOption->setChecked(!checked);
}

void DocumentWindow::cancelMarkChanged()
{
    QFont font = CancelOption->font();
    font.setBold(CancelOption->isChecked());
    CancelOption->setFont(font);
    QPalette palette = CancelOption->palette();
    palette.setColor(QPalette::WindowText,
                     CancelOption->isChecked() ? QColor(255, 0, 0) : QColor(64, 64, 64));
    CancelOption->setPalette(palette);
}

void DocumentWindow::addCommand()
{
    if (NewRec) {
        Messages::inform(this,
                         QStringLiteral("You have already been adding a new record. To clear the "
                                        "changes, click on CANCEL button."),
                         QStringLiteral("Cannot Add"));
        return;
    }
    NewDocument();
}

void DocumentWindow::cancelCommand()
{
    if (NewRec)
        NewDocument();
    else
        loadDocument(mLoadedTranNo); // the window's own document, whatever LedgerRef holds now
}

// Each test can end the command before anything has been changed. The document deleted is the one
// loaded, mLoadedTranNo, whatever number now stands in the box.
void DocumentWindow::deleteCommand()
{
    if (!checkChangeRight())
        return;
    if (NewRec) {
        Messages::inform(this, QStringLiteral("Select a record to be deleted."),
                         QStringLiteral("No Record Found"));
        return;
    }
    const std::optional<qint64> last = lastInHeaderSet();
    if (!last)
        return; // said so
    if (!*last) {
        Messages::inform(this, QStringLiteral("There is no record to be deleted."),
                         QStringLiteral("No Record Found"));
        return;
    }
    // An empty text means that nothing speaks against the delete.
    const QString refused = deleteRefusal(mLoadedTranNo);
    if (!refused.isEmpty()) {
        Messages::inform(this, refused, QStringLiteral("Cannot Delete"));
        return;
    }
    // A kind's own question gets the stored number in place of its %1: with number 57 the text
    // "Delete No. %1?" reads "Delete No. 57?".
    const QString question =
        mDescriptor.deleteQuestion.isEmpty()
            ? QStringLiteral("Are you sure, you want to delete this transaction, Serial No. ")
                  + QString::number(mLoadedDocNo)
                  + QStringLiteral("? Deleting this transaction will remove all the ledger "
                                   "entries in accounts relating to this transaction.")
            : mDescriptor.deleteQuestion.arg(mLoadedDocNo);
    if (Messages::show(this, question, QStringLiteral("Delete Confirmation"), Messages::Icon::None,
                       Messages::Buttons::YesNo)
        != Messages::Answer::Yes)
        return;
    std::optional<StockMark::Carriers> carriers;
    // Read while the document is still there, since after the delete its carriers could no longer
    // be found from it.
    if (!readCarriers(&carriers))
        return;
    QString refusal;
    QString error;
    // A refusal is a reason to tell the operator and is shown as information; without one the
    // failure is an error and is shown with its text.
    if (!removeDocument(mLoadedTranNo, &refusal, &error)) {
        if (!refusal.isEmpty())
            Messages::inform(this, refusal, QStringLiteral("Cannot Delete"));
        else
            Messages::critical(this, QStringLiteral("The document could not be deleted.\n") + error,
                               QStringLiteral("Cannot Delete"));
        return;
    }
    tellCarriers(carriers, StockMark::Stop::Delete);
    NewDocument();
}

// With documents 5, 8 and 9 in the set, >> from 8 opens 9 and << opens 5, and << from 5 loads 5
// again. From a new document << opens 9, while >> only says that the end has been reached.
void DocumentWindow::browse(bool forward)
{
    Parent *parent = parentWindow();
    const std::optional<qint64> lastFound = lastInHeaderSet();
    if (!lastFound || !*lastFound)
        return; // a failure has said so; an empty set has nowhere to go
    const qint64 last = *lastFound;
    if (mDescriptor.viewRight && !parent->checkRight(mDescriptor.viewRight))
        return;
    // A document no longer in the set counts as standing on the last one.
    const std::optional<bool> standing = inHeaderSet(mCurrentTranNo);
    if (!standing)
        return;
    const qint64 current = *standing ? mCurrentTranNo : last;
    // Stays as it is only for << from a new document, which opens the document it stands on
    // instead of the one before.
    std::optional<qint64> target = current;
    if (forward) {
        if (NewRec) {
            Messages::inform(this, QStringLiteral("You have aleady been on the last record."),
                             QStringLiteral("Last Record"));
            return;
        }
        target = neighbourInHeaderSet(current, true);
    } else if (!NewRec) {
        target = neighbourInHeaderSet(current, false);
    }
    if (!target)
        return;                                   // said so
    mCurrentTranNo = *target ? *target : current; // the first and the last stay where they are
    // Browsing opens a document in the same way as the main window does, by leaving its key in
    // LedgerRef and calling EditingRecord.
    parent->LedgerRef = mCurrentTranNo;
    parent->LOpen = true;
    EditingRecord();
}

// Goes back to LastTranNo, the document the window was opened with or has last saved, which need
// not be the last in the set. The set is read only to stop when it is empty.
void DocumentWindow::retrieveCommand()
{
    const std::optional<qint64> last = lastInHeaderSet();
    if (!last || !*last)
        return; // a failure has said so
    parentWindow()->LedgerRef = LastTranNo;
    EditingRecord();
}

// Prints SavedTranNo and not mCurrentTranNo, which << and >> can move while the timer runs.
// NewDocument then ends the locked state the save has left.
void DocumentWindow::printVoucher()
{
    PrintTimer->stop();
    printDocumentVoucher(this, mDescriptor.kind, SavedTranNo);
    NewDocument();
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (!mayCloseNow()) {
        event->ignore();
        return;
    }
    // LedgerRef is reset so that it does not go on naming this window's document; the test lets
    // the window close when there is no main window.
    if (Parent *parent = parentWindow())
        parent->LedgerRef = 0;
    Navigation::requestRefresh(); // the day figures may have changed
    QWidget::closeEvent(event);
}

} // namespace meridex
