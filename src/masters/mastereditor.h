#pragma once

#include "masters/checkrefusal.h"
#include "masters/masterpanel.h"
#include "masters/panelcontrols.h"

#include "platform/db/recordset.h"

#include <QDialog>
#include <QList>
#include <QVariantList>

class QBoxLayout;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace meridex {

class PanelKeys;

// The one framework of the master editors: a modal window of list-plus-fields panels
// (MasterPanel), each with Add, Save, Cancel and Delete. A window supplies its tables, controls
// and checks; the framework holds what every editor does alike:
//  - the refusal display (the box, then the focus in the control the refusal names);
//  - load errors: every read of the window's rows and look-ups that fails is shown, titled with
//    the window's caption;
//  - the keys of the key panel (Ctrl+N adds while its Add is enabled, Ctrl+S saves), for the
//    whole window wherever the focus is and only while that panel is enabled; Ctrl+S in a save
//    panel that holds the focus saves that panel instead. Esc (with any modifier) closes every
//    editor like its close box, through the close question below;
//  - closing: with an unsaved edit the window asks "Do you want to save the changes?" titled
//    "Save Confirmation" (Yes, No, Cancel, no icon): Yes saves through the panel's checks and
//    closes only when that wrote, No drops the edits, Cancel keeps the window open as it is;
//  - unloading, once: the panels' rows and the look-ups are closed (unsaved edits are never
//    written), then unloaded() runs.
class MasterEditor : public QDialog
{
    Q_OBJECT

public:
    ~MasterEditor() override;

    // A push button named for the system; Enter in a field never presses it.
    static QPushButton *button(const QString &text, const QString &name, QWidget *parent);
    // The bold heading of an editor or browser.
    static QLabel *heading(const QString &text, QWidget *parent);
    // Names and titles a window without minimise and maximise buttons and gives it its column
    // layout with the heading label (named HeadingLbl) on top; *headingLabel receives it.
    static QVBoxLayout *setUpWindow(QDialog *window, const QString &name, const QString &caption,
                                    const QString &headingText, QLabel **headingLabel = nullptr);
    // Names and titles a window laid out in twips, without minimise and maximise buttons, fixes
    // its size and places its heading across the top; returns the heading.
    QLabel *setUpPlacedWindow(const QString &name, const QString &caption, int widthTwips,
                              int heightTwips, const QString &headingText);
    // Shows a check's refusal over window and puts the focus in the control it names when that
    // control is shown; true when there was a refusal.
    static bool refused(QWidget *window, const CheckResult &check);
    // Chains the Tab order through controls in the order given.
    static void chainTabOrder(const QList<QWidget *> &controls);

    // Asks the close question when an edit is unsaved; true when the window may close.
    bool mayClose();

protected:
    explicit MasterEditor(QWidget *parent);

    // A new panel of this window; the window owns it, closes its rows when it unloads and asks
    // the close question for it.
    MasterPanel *newPanel();
    // The panel whose commands Ctrl+N and Ctrl+S run.
    void setKeyPanel(MasterPanel *panel);
    // A panel that Ctrl+S saves while it is enabled and the focus is in its frame (a panel
    // without a frame: anywhere in the window); elsewhere Ctrl+S stays the key panel's.
    void addSavePanel(MasterPanel *panel);

    // The controls of one list-plus-fields panel built in layouts: a frame (a captioned group
    // box; a plain box when caption is empty) with the list at the left, the fields' form in
    // the middle and Add, Save, Cancel and Delete (named AddBttn, SaveBttn, CancelBttn and
    // DelBttn followed by suffix) in a column at the right, put into `into` at index (-1: last).
    struct PanelBox : PanelWidgets
    {
        QFormLayout *fields = nullptr;
        QVBoxLayout *buttons = nullptr;
    };
    PanelBox panelBox(QBoxLayout *into, const QString &caption, const QString &frameName,
                      const QString &listName, const QString &suffix, int index = -1);

    // Opens a look-up of the window (read-only); a failure is shown. It is closed at unload.
    bool openLookup(RecordSet &rows, const QString &sql, const QVariantList &params = {});
    void showLoadError(const QString &error);
    bool refused(const CheckResult &check) { return refused(this, check); }

    // Drops edits and closes the rows, once. Every window calls it from its own destructor too
    // (while its record sets still stand), so that a window destroyed without closing unloads
    // all the same.
    void unload();
    // What a window does when it unloads (after its rows are closed): reloads the main window's
    // lists, closes rows of its own.
    virtual void unloaded() {}

    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<MasterPanel *> mPanels;
    QList<RecordSet *> mLookups;
    PanelKeys *keys();

    PanelKeys *mKeys = nullptr;
    bool mUnloaded = false;
};

} // namespace meridex
