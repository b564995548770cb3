#pragma once

#include "masters/checkrefusal.h"
#include "platform/db/recordset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QListWidget;
class QPushButton;
class QWidget;

namespace meridex {

class Connection;

// The text a field control shows (a text box, a several-line box, a combo's text) and how to put
// one in; other controls have none.
QString fieldText(const QWidget *field);
void setFieldText(QWidget *field, const QString &text);

// One panel of a master editor: the rows of one table, the list that shows them, the fields of
// the current row and the commands Add, Save, Cancel and Delete. Every editor's panels run the
// commands in the one order below; a window supplies its rows, its controls and, as hooks, how
// it shows a row, what it proposes, what it checks and writes and what guards a delete.
//
//   Add     a blank row is appended and shown; the list, Add and Delete rest; `begin` proposes
//           the code and the defaults.
//   Save    `check` (a refusal is shown and its control focused), then `write` (a failure is
//           shown titled "Cannot Save"); then the rows are read again with the saved row
//           current. A refusal or a failure leaves the panel as it was.
//   Cancel  only with a row (a pending one counts): the rows are read again with the stored row
//           current (the first row after an Add, or always with `cancelShowsFirstRow`).
//   Delete  with a row whose dependents' rows could not be read, a refusal (it cannot tell
//           whether they hold children); then `guard` (its refusals include "there is none to
//           delete"); then, with a row, the question titled "Delete Confirmation" (Yes and No,
//           no icon), `remove`, and the rows are read again with the first row current.
//
// The list shows the rows in their order (list entry n is row n + 1, a pending row included);
// a click makes its row current. Edits live in the controls until Save: Cancel drops them, and
// closing the window asks before it does (MasterEditor). Whether a row was edited is what the
// fields show against what they showed when the row was shown.
class MasterPanel : public QObject
{
public:
    // A control that shows a field of the current row as text.
    struct Binding
    {
        QWidget *control = nullptr;
        QString field;
    };

    struct Setup
    {
        Setup() = default;
        // The rows, their list with what it shows of a row and the row's key, the panel and its
        // buttons.
        Setup(const RecordSet &rows, QListWidget *list, const QString &displayField,
              const QString &keyField, QWidget *frame, QPushButton *add, QPushButton *save,
              QPushButton *cancel, QPushButton *del);

        RecordSet rows;              // a handle on the window's record set
        QListWidget *list = nullptr; // none: the rows are shown otherwise (a grid)
        QString displayField;        // what the list shows of a row
        QString keyField;            // the row's stored key
        QWidget *frame = nullptr;    // the panel: the keys act only while it is enabled
        QPushButton *add = nullptr;  // any of the four may be missing
        QPushButton *save = nullptr;
        QPushButton *cancel = nullptr;
        QPushButton *del = nullptr;
        // The controls that show fields of the current row as text, shown in this order before
        // `show` runs; a change of any is an unsaved edit.
        QList<Binding> bound;
        // Further controls that `show` fills; a change of any is an unsaved edit too.
        QList<QWidget *> fields;
        // Fields whose change rests the list, Add and Delete until Save or Cancel (the editors
        // that lock while a shown row is edited); a change of the others does not.
        QList<QWidget *> lockingFields;
        bool cancelShowsFirstRow = false;
        // Where the focus goes after a Save that wrote and after a Cancel; none: the list.
        QWidget *focusAfterSave = nullptr;
        QWidget *focusAfterCancel = nullptr;
        // Panels whose rows are this panel's children: while one of them could not be read,
        // this panel's Delete refuses.
        QList<const MasterPanel *> dependents;

        // Shows the current row in the further fields (blank when there is none or it is pending).
        std::function<void()> show;
        // After Add: the proposals and defaults of the new row, the focus.
        std::function<void()> begin;
        // Save's checks, in their order.
        std::function<CheckResult()> check;
        // Writes the shown row; *key receives its key (the rows are read again with it current).
        // False with *error when the write failed.
        std::function<bool(QVariant *key, QString *error)> write;
        // Delete's guards and question; remove deletes the stored row (default: the rows delete
        // their current row).
        std::function<CheckResult()> guard;
        std::function<QString()> question;
        std::function<bool(QString *error)> remove;
        // The panel starts (true) or ends (false) an edit: Add, a locking field's change, and
        // Save, Cancel, Delete. The window rests or wakes its other panels.
        std::function<void(bool editing)> editing;
        // A field changed (not by showing a row).
        std::function<void()> edited;
        // Unsaved edits that the fields do not show (a grid's changed rows).
        std::function<bool()> pending;
    };

    explicit MasterPanel(QWidget *window);
    ~MasterPanel() override;

    // Takes the panel's rows, controls and hooks and connects its list, fields and buttons.
    void setUp(Setup setup);

    // Opens the rows on sql, fills the list and shows the first row. A failure is shown over the
    // window, titled with its caption, and the panel is empty; false then.
    bool open(Connection &db, const QString &sql, const QVariantList &params, LockType lock);
    // Reads the rows again and makes the row whose key is key current (the first row when key
    // is null or no longer there); shows it. A failure is shown as open() shows it.
    bool reread(const QVariant &key = {});
    // Whether the rows were read (the last open or reread succeeded) and why not.
    bool loaded() const { return mLoaded; }
    QString loadError() const { return mLoadError; }

    // The commands, as the panel's buttons and keys run them.
    void add();
    // True when the row was written (or there was nothing to save).
    bool save();
    void cancel();
    void remove();

    // Whether there is a current row (a pending new row counts); the number of rows, 0 when
    // the rows are not open.
    bool hasRow() const;
    int rowCount() const;
    bool adding() const { return mAdding; }
    // Whether the panel holds an edit that Save would write: a pending row, a changed field or
    // the `pending` hook's rows.
    bool edited() const;
    // The stored keys of the rows (for code proposals) and the stored values of the current row
    // (null without one, or for a pending row).
    QStringList keys() const;
    QVariant storedKey() const;
    QVariant stored(const QString &field) const;
    // A `write` through the rows themselves: sets fields of the current row to values and
    // writes it (rows opened Optimistic), *key receiving its key (one the database assigned).
    bool updateRow(const QStringList &fields, const QVariantList &values, QVariant *key,
                   QString *error);
    // Makes the row whose key is key current, searching from the first row, and shows it.
    bool moveTo(const QVariant &key);
    // Shows the current row again (after the rows moved underneath).
    void showCurrent();

    // The list, Add and Delete are usable (browsing) or rest (an edit is pending).
    void setBrowsing(bool browsing);
    QWidget *frame() const { return mSetup.frame; }
    QPushButton *addButton() const { return mSetup.add; }
    RecordSet &rows() { return mSetup.rows; }

private:
    void follow(int listRow);
    void fill();
    void selectCurrent();
    void takeSnapshot();
    void fieldChanged(QWidget *field);
    void endEdit(QWidget *focus);
    QVariant valueOf(const QWidget *field) const;
    void watch(QWidget *field);

    QWidget *mWindow;
    QList<QWidget *> mTracked; // the bound controls and the further fields
    Setup mSetup;
    QVariantList mShown; // what the fields showed when the row was shown
    bool mAdding = false;
    bool mShowing = false;
    bool mLocked = false;
    bool mLoaded = false;
    QString mLoadError;
};

} // namespace meridex
