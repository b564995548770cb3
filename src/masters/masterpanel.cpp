/*
 * Keeps the controls of one panel in step with the current row of its record set and carries out
 * the add, save, cancel and delete commands on it. setUp() has to run first, because it brings the
 * rows and hooks and connects the signals. Showing a row goes through showCurrent(), which fills
 * the controls, selects the list entry and then records what the controls hold; edited() compares
 * against that record. A Save, Cancel or Delete that goes through rereads the rows and finishes in
 * endEdit(), which releases the lock that an edit put on browsing.
 */
#include "masters/masterpanel.h"

#include "base/cellvalues.h"
#include "masters/mastereditor.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace meridex {

QString fieldText(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *lines = qobject_cast<const QPlainTextEdit *>(field))
        return lines->toPlainText();
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    return {};
}

// setEditText() acts only on an editable combo, so a bound combo must be editable to follow the
// row.
void setFieldText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(field))
        lines->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEditText(text);
}

MasterPanel::Setup::Setup(const RecordSet &rows, QListWidget *list, const QString &displayField,
                          const QString &keyField, QWidget *frame, QPushButton *add,
                          QPushButton *save, QPushButton *cancel, QPushButton *del)
    : rows(rows), list(list), displayField(displayField), keyField(keyField), frame(frame),
      add(add), save(save), cancel(cancel), del(del)
{
}

MasterPanel::MasterPanel(QWidget *window) : QObject(window), mWindow(window) {}

MasterPanel::~MasterPanel() = default;

// Call it once per panel: a second call with the same controls would connect them again, and one
// click would run its command twice.
void MasterPanel::setUp(Setup setup)
{
    mSetup = std::move(setup);
    if (mSetup.list) {
        connect(mSetup.list, &QListWidget::currentRowChanged, this, &MasterPanel::follow);
    }
    if (mSetup.add)
        connect(mSetup.add, &QPushButton::clicked, this, &MasterPanel::add);
    if (mSetup.save)
        connect(mSetup.save, &QPushButton::clicked, this, [this] { save(); });
    if (mSetup.cancel)
        connect(mSetup.cancel, &QPushButton::clicked, this, &MasterPanel::cancel);
    if (mSetup.del)
        connect(mSetup.del, &QPushButton::clicked, this, &MasterPanel::remove);
    // mShown is later filled in this order, so one index means the same control in both lists.
    mTracked.clear();
    for (const Binding &binding : std::as_const(mSetup.bound))
        mTracked << binding.control;
    mTracked << mSetup.fields;
    for (QWidget *field : std::as_const(mTracked))
        watch(field);
}

void MasterPanel::watch(QWidget *field)
{
    const auto changed = [this, field] { fieldChanged(field); };
    if (auto *line = qobject_cast<QLineEdit *>(field))
        connect(line, &QLineEdit::textChanged, this, changed);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(field))
        connect(lines, &QPlainTextEdit::textChanged, this, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        // A combo without a line edit reports only its index, an editable one its typed text as
        // well. One choice can therefore run the edited hook twice.
        connect(combo, &QComboBox::editTextChanged, this, changed);
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    } else if (auto *date = qobject_cast<QDateEdit *>(field))
        connect(date, &QDateEdit::dateChanged, this, changed);
    else if (auto *choice = qobject_cast<QAbstractButton *>(field))
        connect(choice, &QAbstractButton::toggled, this, changed);
}

// ---- rows ------------------------------------------------------------------------------------

bool MasterPanel::open(Connection &db, const QString &sql, const QVariantList &params,
                       LockType lock)
{
    QString error;
    mLoaded = mSetup.rows.open(db, sql, params, lock, &error);
    mLoadError = mLoaded ? QString() : error;
    if (!mLoaded) {
        mSetup.rows.close(); // never the rows of what was shown before
        Messages::critical(mWindow, error, mWindow->windowTitle());
    }
    mAdding = false;
    fill();
    mSetup.rows.moveFirst();
    showCurrent();
    return mLoaded;
}

bool MasterPanel::reread(const QVariant &key)
{
    RecordSet &rows = mSetup.rows;
    if (rows.isOpen()) {
        QString error;
        mLoaded = rows.requery(&error);
        mLoadError = mLoaded ? QString() : error;
        if (!mLoaded)
            Messages::critical(mWindow, error, mWindow->windowTitle());
        rows.moveFirst();
        // A null or invalid key skips the search and stays on the first row; remove() relies on
        // this by passing none.
        if (key.isValid() && !key.isNull() && !rows.find(Criteria::equals(mSetup.keyField, key)))
            rows.moveFirst();
    }
    fill();
    showCurrent();
    return mLoaded;
}

bool MasterPanel::hasRow() const
{
    const RecordSet &rows = mSetup.rows;
    return rows.isOpen() && !rows.eof() && !rows.bof();
}

int MasterPanel::rowCount() const
{
    return mSetup.rows.isOpen() ? mSetup.rows.recordCount() : 0;
}

QStringList MasterPanel::keys() const
{
    QStringList codes;
    if (!mSetup.rows.isOpen())
        return codes;
    // Walks a clone because moving mSetup.rows would change the row that the controls stand for.
    for (RecordSet reader = mSetup.rows.clone(); !reader.eof(); reader.moveNext()) {
        const QVariant key = reader.originalValue(mSetup.keyField);
        if (!key.isNull())
            codes << key.toString();
    }
    return codes;
}

QVariant MasterPanel::storedKey() const
{
    return stored(mSetup.keyField);
}

QVariant MasterPanel::stored(const QString &field) const
{
    return hasRow() ? mSetup.rows.originalValue(field) : QVariant();
}

bool MasterPanel::updateRow(const QStringList &fields, const QVariantList &values, QVariant *key,
                            QString *error)
{
    if (!mSetup.rows.update(fields, values, error))
        return false;
    *key = mSetup.rows.value(mSetup.keyField);
    return true;
}

bool MasterPanel::moveTo(const QVariant &key)
{
    if (!mSetup.rows.isOpen())
        return false;
    mSetup.rows.moveFirst();
    const bool found = mSetup.rows.find(Criteria::equals(mSetup.keyField, key));
    if (!found)
        mSetup.rows.moveFirst();
    showCurrent();
    return found;
}

void MasterPanel::fill()
{
    if (mSetup.list)
        fillList(mSetup.list, mSetup.rows, mSetup.displayField, mSetup.keyField);
}

void MasterPanel::selectCurrent()
{
    if (!mSetup.list)
        return;
    // Without the blocker the selection would signal follow(), which would show the row again and
    // come back here.
    const QSignalBlocker blocker(mSetup.list);
    // Positions count from 1 and list entries from 0: position 3 selects entry 2. Without a row,
    // -1 clears the selection.
    mSetup.list->setCurrentRow(hasRow() ? mSetup.rows.absolutePosition() - 1 : -1);
}

void MasterPanel::follow(int listRow)
{
    if (listRow < 0 || !mSetup.rows.isOpen())
        return;
    mSetup.rows.setAbsolutePosition(listRow + 1);
    if (hasRow())
        showCurrent();
}

void MasterPanel::showCurrent()
{
    // While this is set, fieldChanged() ignores the signals that filling the controls sends. It is
    // a plain flag, not a count, so the show hook must not call showCurrent() itself.
    mShowing = true;
    const bool has = hasRow();
    for (const Binding &binding : std::as_const(mSetup.bound))
        setFieldText(binding.control,
                     has ? Formats::plainText(mSetup.rows.value(binding.field)) : QString());
    if (mSetup.show)
        mSetup.show();
    selectCurrent();
    // Comes after the show hook, so that what the hook filled in counts as shown and not as an
    // edit.
    takeSnapshot();
    mShowing = false;
}

// ---- edits -----------------------------------------------------------------------------------

QVariant MasterPanel::valueOf(const QWidget *field) const
{
    if (const auto *date = qobject_cast<const QDateEdit *>(field))
        return date->date();
    if (const auto *choice = qobject_cast<const QAbstractButton *>(field))
        return choice->isChecked();
    return fieldText(field);
}

void MasterPanel::takeSnapshot()
{
    mShown.clear();
    for (const QWidget *field : std::as_const(mTracked))
        mShown << valueOf(field);
}

bool MasterPanel::edited() const
{
    if (mShowing)
        return false; // the fields are being filled from the rows
    if (mAdding || (mSetup.pending && mSetup.pending()))
        return true;
    if (!hasRow())
        return false;
    // The comparison is with the shown values, not a record of changes: typing ABD over ABC and
    // then ABC again leaves the row unedited.
    for (int i = 0; i < mTracked.size() && i < mShown.size(); ++i) {
        if (valueOf(mTracked.at(i)) != mShown.at(i))
            return true;
    }
    return false;
}

void MasterPanel::fieldChanged(QWidget *field)
{
    if (mShowing)
        return;
    if (!mLocked && mSetup.lockingFields.contains(field)) {
        const int index = mTracked.indexOf(field);
        // A signal that leaves the value as shown does not lock; a field without a recorded value
        // does. Once locked, typing the old value back does not unlock: only endEdit() does.
        if (index < 0 || index >= mShown.size() || valueOf(field) != mShown.at(index)) {
            mLocked = true;
            setBrowsing(false);
            if (mSetup.editing)
                mSetup.editing(true);
        }
    }
    if (mSetup.edited)
        mSetup.edited();
}

void MasterPanel::setBrowsing(bool browsing)
{
    for (QWidget *control :
         {static_cast<QWidget *>(mSetup.list), static_cast<QWidget *>(mSetup.add),
          static_cast<QWidget *>(mSetup.del)}) {
        if (control)
            control->setEnabled(browsing);
    }
}

void MasterPanel::endEdit(QWidget *focus)
{
    mAdding = false;
    mLocked = false;
    // The controls are enabled before the focus is set, since a disabled widget cannot take it.
    setBrowsing(true);
    if (mSetup.editing)
        mSetup.editing(false);
    if (!focus)
        focus = mSetup.list;
    if (focus)
        focus->setFocus();
}

// ---- commands --------------------------------------------------------------------------------

void MasterPanel::add()
{
    mSetup.rows.addNew();
    mAdding = true;
    // Set ahead of begin, whose proposals could otherwise run the locking branch of
    // fieldChanged().
    mLocked = true;
    fill();
    showCurrent();
    // Must follow showCurrent(), which would overwrite the proposals with the blank row's values.
    if (mSetup.begin)
        mSetup.begin();
    setBrowsing(false);
    if (mSetup.editing)
        mSetup.editing(true);
}

bool MasterPanel::save()
{
    if (mSetup.check && MasterEditor::refused(mWindow, mSetup.check()))
        return false;
    if (!hasRow())
        return true; // nothing shown and nothing added: nothing to write
    // The write hook has to fill this in: left invalid, it makes reread() settle on the first row.
    QVariant key;
    QString error;
    if (!mSetup.write || !mSetup.write(&key, &error)) {
        Messages::critical(mWindow, error, QStringLiteral("Cannot Save"));
        return false;
    }
    // Cleared only after the write, so a new row whose write failed still counts as pending and
    // can be saved again or cancelled.
    mAdding = false;
    reread(key);
    endEdit(mSetup.focusAfterSave);
    // Still true when the reread failed: the row is written, and reread() has shown its own error.
    return true;
}

void MasterPanel::cancel()
{
    if (rowCount() == 0)
        return;
    // Taken before reread() moves the rows, and from the stored value, not from what was typed. A
    // pending row has no stored key.
    const QVariant key = mAdding || mSetup.cancelShowsFirstRow ? QVariant() : storedKey();
    mAdding = false;
    reread(key);
    endEdit(mSetup.focusAfterCancel);
}

void MasterPanel::remove()
{
    // Skipped without a row, so that the guard can say there is nothing to delete.
    if (hasRow()) {
        for (const MasterPanel *dependent : std::as_const(mSetup.dependents)) {
            if (!dependent->loaded()) {
                Messages::inform(mWindow, dependent->loadError(), QStringLiteral("Cannot Delete"));
                return;
            }
        }
    }
    if (mSetup.guard && MasterEditor::refused(mWindow, mSetup.guard()))
        return;
    if (!hasRow())
        return;
    const QString question = mSetup.question ? mSetup.question() : QString();
    if (!Messages::askYesNo(mWindow, question, QStringLiteral("Delete Confirmation"),
                            Messages::Icon::None))
        return;
    QString error;
    const bool removed = mSetup.remove ? mSetup.remove(&error) : mSetup.rows.deleteCurrent(&error);
    if (!removed) {
        Messages::critical(mWindow, error, QStringLiteral("Cannot Delete"));
        return;
    }
    reread();
    endEdit(nullptr);
}

} // namespace meridex
