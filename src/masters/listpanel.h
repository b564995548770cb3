#pragma once

#include "masters/checkrefusal.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QListWidget;
class QPushButton;
class QWidget;

namespace meridex {

class Connection;
class RecordSet;

// One list panel of a master editor: the rows, the list that shows their displayField texts
// keyed by keyField (list row n is the rows' position n + 1), and the Add and Delete buttons
// that rest with the list while a row is added or edited. show shows the current row in the
// panel's controls; the panel calls it after every move it makes.
struct ListPanel
{
    RecordSet *rows = nullptr;
    QListWidget *list = nullptr;
    QString displayField;
    QString keyField;
    QPushButton *add = nullptr;
    QPushButton *del = nullptr;
    std::function<void()> show;
    bool adding = false;
    // Whether a pending new row (it has no key yet) is selected in the list; otherwise the list
    // shows no selection for it.
    bool selectsPendingRow = true;

    // Whether there is a current row (a pending new row counts); the number of rows, 0 when
    // the rows are not open.
    bool hasRow() const;
    int rowCount() const;

    void fill() const;
    // Selects the list entry of the current row; the list's signals are held.
    void selectCurrent() const;
    // A click in the list makes its row current and shows it.
    void follow() const;
    void setBrowsing(bool browsing) const;
    // The codes of the rows, for the next code's proposal.
    QStringList keys() const;
    // The stored code of the current row; empty without one (or for a pending new row).
    QString storedKey() const;

    // Opens the rows on query, fills the list and shows the first row. A failed query is shown
    // over window, titled with its title.
    bool open(QWidget *window, Connection &db, const QString &query, const QVariantList &params, bool readOnly);
    // Reads the rows again (a failure is shown as open shows it), first row current and shown.
    void requery(QWidget *window);

    // Appends a pending row, selects it in the list and rests the list, Add and Delete.
    void beginAdd();
    // The tail of a Save written elsewhere: a failed write is shown ("Cannot Save") and false
    // returned; otherwise the rows are read again with key current, adding ends and the row is
    // shown.
    bool saved(QWidget *window, bool written, const QString &error, const QString &key);
    // Saves the current row's fields with values; a failure is shown ("Cannot Save", critical)
    // and nothing changes. Afterwards the list is filled again and the row shown.
    bool write(QWidget *window, const QStringList &fields, const QVariantList &values);
    // Cancel: back to the stored row being edited (the first row after an Add), adding ended.
    // False when there are no rows. Rows that cannot be read again are shown over window (titled
    // with its title); the list shows what is left.
    bool cancel(QWidget *window);
    // Delete through a writer: shows guard's refusal or asks question; on Yes removes the
    // current stored row with remove, reads the rows again with the first row current and
    // shows it. A failed remove is shown ("Cannot Delete"). True when the row was deleted.
    bool erase(QWidget *window, const CheckResult &guard, const QString &question,
               const std::function<bool(const QString &code, QString *error)> &remove);
    // Delete of the current row through the rows themselves, after guard: as
    // MasterWidgets::confirmDelete, then the list is filled again and the row shown.
    bool erase(QWidget *window, const CheckResult &guard, const QString &question);
};

} // namespace meridex
