#pragma once

#include "platform/db/recordset.h"

#include <QDialog>
#include <QVariant>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace meridex {

// The one design of the locations and brands windows: a list of names, the fields of the
// current row, Add, Save and Cancel. Rows are never deleted; ids never change.
class NamedListEditor : public QDialog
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
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;

    void add();
    void save();
    void cancel();
    bool editing() const; // Add or a changed field: the list waits for Save or Cancel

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
        bool withDescription = false;
    };
    NamedListEditor(const Setup &setup, QWidget *parent);

    // The stored id of the current row; null for a pending new row or no row.
    QVariant storedId() const;
    virtual QVariant newId() const = 0;
    virtual std::optional<QString> checkName(const QString &name) const = 0;
    virtual bool write(const QVariant &storedId, qint64 *id, QString *error) = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    void load(const QVariant &id);
    void showRow();
    void fieldEdited();
    void setBrowsing(bool browsing);

    Setup mSetup;
    bool mUnloaded = false;
};

// Stock locations ("Inventory Locations").
class InvLocations : public NamedListEditor
{
    Q_OBJECT

public:
    explicit InvLocations(QWidget *parent = nullptr);

protected:
    QVariant newId() const override;
    std::optional<QString> checkName(const QString &name) const override;
    bool write(const QVariant &storedId, qint64 *id, QString *error) override;
};

// Brands ("Inventory Brands"), without brand 1, with a brand's price list.
class InvBrands : public NamedListEditor
{
    Q_OBJECT

public:
    explicit InvBrands(QWidget *parent = nullptr);

    QPushButton *PrintBttn = nullptr;
    // The hierarchical rows of the price list being shown; closed and released when it ends.
    RecordSet IBRst;

    void printPriceList();

protected:
    QVariant newId() const override;
    std::optional<QString> checkName(const QString &name) const override;
    bool write(const QVariant &storedId, qint64 *id, QString *error) override;
};

} // namespace meridex
