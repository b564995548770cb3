/*
 * Runs one list panel: a record set, the list widget that mirrors it and the buttons beside it.
 * The record set's current row is the shared state, and after moving it the methods call show so
 * that the controls follow. beginAdd starts a pending row, which saved or cancel ends by rereading
 * the rows and clearing adding. The pointers and show must be set before use.
 */
#include "masters/listpanel.h"

#include "masters/catalogueeditor.h"
#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "platform/db/recordset.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace meridex {

bool ListPanel::hasRow() const
{
    return rows->isOpen() && !rows->eof() && !rows->bof();
}

int ListPanel::rowCount() const
{
    return rows->isOpen() ? rows->recordCount() : 0;
}

void ListPanel::fill() const
{
    fillList(list, *rows, displayField, keyField);
}

void ListPanel::selectCurrent() const
{
    if (!selectsPendingRow)
        return ListBinding::selectCurrent(list, *rows, keyField);
    const QSignalBlocker blocker(list);
    // Record positions start at 1 and list rows at 0, so position 3 selects list row 2; -1 clears
    // the selection when there is no current row.
    list->setCurrentRow(hasRow() ? rows->absolutePosition() - 1 : -1);
}

// The connection keeps this panel's address, so the panel must stay at the same place for as long
// as the list can emit. The list is the context object, which ends the connection when the list is
// destroyed.
void ListPanel::follow() const
{
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int index) {
        if (ListBinding::moveTo(*rows, list, index, keyField))
            show();
    });
}

void ListPanel::setBrowsing(bool browsing) const
{
    list->setEnabled(browsing);
    add->setEnabled(browsing);
    del->setEnabled(browsing);
}

QStringList ListPanel::keys() const
{
    QStringList codes;
    for (RecordSet reader = rows->clone(); !reader.eof(); reader.moveNext())
        codes << reader.value(keyField).toString();
    return codes;
}

QString ListPanel::storedKey() const
{
    return CatalogueEditor::stored(*rows, keyField).toString();
}

bool ListPanel::open(QWidget *window, Connection &db, const QString &query, const QVariantList &params, bool readOnly)
{
    QString error;
    // A failed open does not return early: the list is still filled and show still runs, so show
    // must cope with rows that are not open.
    const bool opened = rows->open(db, query, params, readOnly ? LockType::ReadOnly : LockType::Optimistic, &error);
    if (!opened)
        Messages::critical(window, error, window->windowTitle());
    fill();
    rows->moveFirst();
    show();
    return opened;
}

void ListPanel::requery(QWidget *window)
{
    QString error;
    if (rows->isOpen() && !rows->requery(&error))
        Messages::critical(window, error, window->windowTitle());
    fill();
    rows->moveFirst();
    show();
}

// Nothing in this struct turns browsing back on, so show or the caller has to call
// setBrowsing(true) once the add has ended. show is not called here either.
void ListPanel::beginAdd()
{
    rows->addNew();
    fill();
    {
        // The new row is the last entry after the refill. Without the blocker, selecting it would
        // run the handler from follow and try to move the rows while the new one is pending.
        const QSignalBlocker blocker(list);
        list->setCurrentRow(list->count() - 1);
    }
    adding = true;
    setBrowsing(false);
}

bool ListPanel::saved(QWidget *window, bool written, const QString &error, const QString &key)
{
    // Leaving here keeps adding as it was and the rows unread, so the operator can correct the
    // entry and save again.
    if (!written) {
        Messages::inform(window, error, QStringLiteral("Cannot Save"));
        return false;
    }
    ListBinding::reread(*rows, list, displayField, keyField, key);
    adding = false;
    show();
    return true;
}

bool ListPanel::write(QWidget *window, const QStringList &fields, const QVariantList &values)
{
    QString error;
    // A failed update returns before fill and show, so the controls are not overwritten with the
    // row's values.
    if (!rows->update(fields, values, &error)) {
        Messages::critical(window, error, QStringLiteral("Cannot Save"));
        return false;
    }
    fill();
    show();
    return true;
}

bool ListPanel::cancel(QWidget *window)
{
    if (rowCount() == 0)
        return false;
    QString error;
    if (!ListBinding::reread(*rows, list, displayField, keyField, CatalogueEditor::stored(*rows, keyField), &error))
        Messages::critical(window, error, window->windowTitle());
    adding = false;
    show();
    return true;
}

bool ListPanel::erase(QWidget *window, const CheckResult &guard, const QString &question,
                      const std::function<bool(const QString &, QString *)> &remove)
{
    // The key is taken before the question is asked, which fixes the row to be removed as the one
    // current when Delete was pressed.
    const QString code = storedKey();
    if (!MasterWidgets::confirmDelete(window, guard, question))
        return false;
    QString error;
    if (!remove(code, &error)) {
        Messages::inform(window, error, QStringLiteral("Cannot Delete"));
        return false;
    }
    ListBinding::reread(*rows, list, displayField, keyField);
    show();
    return true;
}

bool ListPanel::erase(QWidget *window, const CheckResult &guard, const QString &question)
{
    // The guard is tested first and the test stops there on a refusal, so the question is not
    // asked about a row that may not be deleted.
    if (MasterWidgets::refused(window, guard) || !MasterWidgets::confirmDelete(window, *rows, question))
        return false;
    fill();
    show();
    return true;
}

} // namespace meridex
