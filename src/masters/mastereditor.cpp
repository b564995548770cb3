/*
 * Gives the master editor windows their common behaviour: key commands, widget building, refusal
 * and error boxes, and one closing path. A filter on the application takes key presses before the
 * controls get them and turns them into calls on the registered panels or into close(). Leaving
 * through done() or through a close event first asks mayClose(), then runs unload(), whose work
 * happens once. newPanel() and openLookup() fill the two lists that those steps walk, so a record
 * set opened in another way is left for unloaded() to close.
 */
#include "masters/mastereditor.h"

#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace meridex {

// The panels' keys, for the whole window wherever the focus is: the window sees each key before
// its controls. Keys typed in another window (a message box, a browser opened over the editor)
// are theirs. Ctrl+N and Esc belong to the key panel while it is enabled; Ctrl+S saves the
// enabled save panel that holds the focus, else the key panel while it is enabled.
class PanelKeys : public QObject
{
public:
    explicit PanelKeys(QWidget *window) : QObject(window), mWindow(window)
    {
        // The filter sits on the application because one on the window would see only events sent
        // to the window itself, not those for a focused child. Deleting this object, as unload()
        // does, removes it again.
        qApp->installEventFilter(this);
    }

    void setKeyPanel(MasterPanel *panel) { mKeyPanel = panel; }
    void addSavePanel(MasterPanel *panel) { mSavePanels << panel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // A press is also delivered to objects that are not widgets, such as the QWindow behind
        // the dialog; the cast passes those by, and the command runs when the widget gets the key.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != mWindow)
            return false;
        const bool keyPanelOn = mKeyPanel && mKeyPanel->frame() && mKeyPanel->frame()->isEnabled();
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            if (!keyPanelOn)
                return false;
            // close() may end in unload(), which deletes this filter while it is still running, so
            // nothing after the call may touch a member.
            mWindow->close(); // through the close question
            return true;
        }
        const Qt::KeyboardModifiers shifts =
            key->modifiers()
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (shifts != Qt::ControlModifier)
            return false;
        if (key->key() == Qt::Key_N) {
            if (!keyPanelOn)
                return false;
            // While Add is disabled, as it is during an edit that locks the panel, the key does
            // nothing but is still consumed.
            if (mKeyPanel->addButton() && mKeyPanel->addButton()->isEnabled())
                mKeyPanel->add();
            return true;
        }
        if (key->key() == Qt::Key_S) {
            MasterPanel *panel = savePanelAt(widget);
            if (!panel && keyPanelOn)
                panel = mKeyPanel;
            if (!panel)
                return false;
            panel->save();
            return true;
        }
        return false;
    }

private:
    // The enabled save panel whose frame holds the focus; one without a frame holds the whole
    // window.
    MasterPanel *savePanelAt(const QWidget *focus) const
    {
        // Remembered, not returned, so that an enabled framed panel around the focus wins in
        // whatever order the two were added.
        MasterPanel *frameless = nullptr;
        for (MasterPanel *panel : mSavePanels) {
            const QWidget *frame = panel->frame();
            if (!frame)
                frameless = panel;
            else if (frame->isEnabled() && (frame == focus || frame->isAncestorOf(focus)))
                return panel;
        }
        return frameless;
    }

    QWidget *mWindow;
    MasterPanel *mKeyPanel = nullptr;
    QList<MasterPanel *> mSavePanels;
};

MasterEditor::MasterEditor(QWidget *parent) : QDialog(parent) {}

// The window's own record sets are gone by now; the rows end with them.
MasterEditor::~MasterEditor() = default;

QPushButton *MasterEditor::button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel *MasterEditor::heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("HeadingLbl"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    return label;
}

QVBoxLayout *MasterEditor::setUpWindow(QDialog *window, const QString &name, const QString &caption,
                                       const QString &headingText, QLabel **headingLabel)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    removeMinMaxButtons(window);
    auto *layout = new QVBoxLayout(window);
    QLabel *label = heading(headingText, window);
    layout->addWidget(label);
    if (headingLabel)
        *headingLabel = label;
    return layout;
}

QLabel *MasterEditor::setUpPlacedWindow(const QString &name, const QString &caption, int widthTwips,
                                        int heightTwips, const QString &headingText)
{
    setObjectName(name);
    setWindowTitle(caption);
    removeMinMaxButtons(this);
    setFixedSize(sizeFromTwips(widthTwips, heightTwips));
    auto *label = new QLabel(headingText, this);
    label->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    // Starting 120 twips in and 240 narrower than the window, the heading keeps 120 free on each
    // side: a 6000-twip window gives it 5760.
    placeTwips(label, 120, 60, widthTwips - 240, 360);
    return label;
}

bool MasterEditor::refused(QWidget *window, const CheckResult &check)
{
    if (!check)
        return false;
    Messages::inform(window, check->text, check->title);
    if (!check->focus.isEmpty()) {
        if (auto *control = window->findChild<QWidget *>(check->focus);
            control && control->isVisibleTo(window))
            control->setFocus();
    }
    return true;
}

void MasterEditor::chainTabOrder(const QList<QWidget *> &controls)
{
    // Each call places a control after the one before it, so the pairs must run front to back: A,
    // B, C gives A to B, then B to C. Fewer than two controls change nothing.
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

MasterPanel *MasterEditor::newPanel()
{
    auto *panel = new MasterPanel(this);
    mPanels << panel;
    return panel;
}

PanelKeys *MasterEditor::keys()
{
    // Made on first registration: a window without key or save panels installs no filter, and its
    // Esc arrives at keyPressEvent().
    if (!mKeys)
        mKeys = new PanelKeys(this);
    return mKeys;
}

void MasterEditor::setKeyPanel(MasterPanel *panel)
{
    keys()->setKeyPanel(panel);
}

void MasterEditor::addSavePanel(MasterPanel *panel)
{
    keys()->addSavePanel(panel);
}

MasterEditor::PanelBox MasterEditor::panelBox(QBoxLayout *into, const QString &caption,
                                              const QString &frameName, const QString &listName,
                                              const QString &suffix, int index)
{
    PanelBox box;
    box.frame = new QGroupBox(caption, this);
    box.frame->setObjectName(frameName);
    if (caption.isEmpty())
        box.frame->setFlat(true);
    auto *row = new QHBoxLayout(box.frame);
    box.list = new QListWidget(box.frame);
    box.list->setObjectName(listName);
    row->addWidget(box.list, 2);
    box.fields = new QFormLayout;
    row->addLayout(box.fields, 3);
    box.buttons = new QVBoxLayout;
    box.add = button(QStringLiteral("Add"), QStringLiteral("AddBttn") + suffix, box.frame);
    box.save = button(QStringLiteral("Save"), QStringLiteral("SaveBttn") + suffix, box.frame);
    box.cancel = button(QStringLiteral("Cancel"), QStringLiteral("CancelBttn") + suffix, box.frame);
    box.del = button(QStringLiteral("Delete"), QStringLiteral("DelBttn") + suffix, box.frame);
    for (QPushButton *b : {box.add, box.save, box.cancel, box.del})
        box.buttons->addWidget(b);
    row->addLayout(box.buttons);
    into->insertWidget(index, box.frame, 1);
    return box;
}

bool MasterEditor::openLookup(RecordSet &rows, const QString &sql, const QVariantList &params)
{
    // The same record set may be opened again with other parameters, yet is listed once. Its
    // address is kept, so it must still exist when unload() runs.
    if (!mLookups.contains(&rows))
        mLookups << &rows;
    QString error;
    if (rows.open(SignedIn::connection(), sql, params, LockType::ReadOnly, &error))
        return true;
    rows.close();
    showLoadError(error);
    return false;
}

void MasterEditor::showLoadError(const QString &error)
{
    Messages::critical(this, error, windowTitle());
}

bool MasterEditor::mayClose()
{
    QList<MasterPanel *> edited;
    for (MasterPanel *panel : std::as_const(mPanels)) {
        if (panel->edited())
            edited << panel;
    }
    if (edited.isEmpty())
        return true;
    switch (Messages::show(this, QStringLiteral("Do you want to save the changes?"),
                           QStringLiteral("Save Confirmation"), Messages::Icon::None,
                           Messages::Buttons::YesNoCancel)) {
    case Messages::Answer::No: return true;
    case Messages::Answer::Yes:
        for (MasterPanel *panel : std::as_const(edited)) {
            // save() also returns true when there is no row to write, so edited() is asked again
            // to catch rows the pending hook still reports. The panels save in turn: if the second
            // refuses, the first is already written.
            if (!panel->save() || panel->edited())
                return false; // refused or failed: the window stays as it was
        }
        return true;
    default: return false;
    }
}

void MasterEditor::unload()
{
    if (mUnloaded)
        return;
    // Set first, so that unloaded() can lead back here without repeating the work.
    mUnloaded = true;
    delete mKeys; // the keys act on open rows only
    mKeys = nullptr;
    for (MasterPanel *panel : std::as_const(mPanels))
        panel->rows().close();
    for (RecordSet *lookup : std::as_const(mLookups))
        lookup->close();
    // A virtual call made during a base destructor no longer reaches the derived override, which
    // is another reason for each window to call unload() from its own.
    unloaded();
}

void MasterEditor::done(int result)
{
    // accept() and reject() both end here. Returning without the base call keeps the dialog open.
    if (!mUnloaded && !mayClose())
        return;
    unload();
    QDialog::done(result);
}

void MasterEditor::closeEvent(QCloseEvent *event)
{
    if (!mUnloaded && !mayClose()) {
        event->ignore();
        return;
    }
    unload();
    // For a visible dialog the base handler calls reject(), which comes back through done();
    // mUnloaded is set by then, so the question is not asked twice.
    QDialog::closeEvent(event);
}

void MasterEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close(); // through the close question, as the close box
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace meridex
