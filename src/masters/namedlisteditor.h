#pragma once

#include "masters/mastereditor.h"
#include "masters/panelcontrols.h"
#include "platform/db/recordset.h"

#include <QVariant>

class QLabel;
class QLineEdit;

namespace meridex {

// The one design of the business sectors, stock locations and brands windows (Sectors,
// InvLocations, InvBrands): a list of names, the fields of the current row (a name, for
// locations a description, the hidden id LID), Add, Save, Cancel and, where rows may go,
// Delete. A changed field rests the list, Add and Delete until Save or Cancel; Cancel shows the
// first row again. A window supplies its table, its id and its checks.
class NamedListEditor : public MasterEditor, public EditButtons
{
    Q_OBJECT

public:
    ~NamedListEditor() override;

    QLabel *TitleLbl = nullptr;
    QLabel *NameLbl = nullptr;
    QLabel *DescLbl = nullptr; // locations only
    RecordSet Locations;       // the rows, in name order
    QListWidget *LocList = nullptr;
    QLineEdit *LocName = nullptr;
    QLineEdit *LocDesc = nullptr; // locations only
    QLineEdit *LID = nullptr;     // hidden: the id of the current row

    // Whether an edit waits for Save or Cancel (the list rests).
    bool editing() const;

protected:
    struct Setup
    {
        QString objectName;
        QString caption;
        QString title;
        QString nameCaption;
        QString query;
        QString idField;
        QString nameField;
        LockType lock = LockType::ReadOnly; // ReadOnly: write() writes the table itself
        bool withDescription = false;
        bool deletes = false;
    };
    NamedListEditor(const Setup &setup, QWidget *parent);

    // The stored id of the current row; null for a pending new row or no row.
    QVariant storedId() const;
    MasterPanel *panel() const { return mPanel; }

    // The id Add shows for a new row (null: the database assigns it at Save).
    virtual QVariant proposedId() { return {}; }
    // Save's checks: the window's own, then "Click on Add Button before adding record." while
    // no row is shown.
    virtual CheckResult checkName() const = 0;
    // Writes the shown row; *id receives its id.
    virtual bool write(QVariant *id, QString *error) = 0;
    virtual CheckResult checkDelete() const { return std::nullopt; }
    virtual QString deleteQuestion() const { return {}; }

private:
    MasterPanel *mPanel = nullptr;
};

} // namespace meridex
