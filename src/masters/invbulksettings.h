#pragma once

#include "masters/bulkitemsettings.h"
#include "platform/db/recordset.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace meridex {

class RecordSetModel;

// The one implementation of the four bulk item settings editors: stock items filtered to all
// items, a category or a brand, value cells edited in a grid or set for every listed item by
// the window's command, and Save writing the changed rows in one batch. Cancel, another filter
// and closing drop unsaved changes.
class InvBulkSettings : public QDialog
{
    Q_OBJECT

public:
    ~InvBulkSettings() override;

    BulkItemSettings::Kind kind() const { return mKind; }

    QLabel *TitleLbl = nullptr;
    QList<QRadioButton *> ItemOpt; // "All Inventory Items", "Category", "Brand"
    QComboBox *CatList = nullptr;
    QComboBox *BrandList = nullptr;
    RecordSet InvRst; // the listed items; edits stay in memory until Save
    QTableView *Grid = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;

    void chooseFilter(int option);
    void save();
    void cancel();
    RecordSetModel *model() const { return mModel; }

protected:
    InvBulkSettings(BulkItemSettings::Kind kind, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Sets field of every listed row to the value that valueOf gives for the row.
    void setEveryRow(const QString &field, const std::function<QVariant(int row)> &valueOf);

private:
    void runQuery();
    void loadCombo(QComboBox *combo, const QString &sql);

    BulkItemSettings::Kind mKind;
    BulkItemSettings::Filter mFilter = BulkItemSettings::Filter::AllItems;
    RecordSetModel *mModel = nullptr;
};

// "Inventory Price Settings": purchase and selling prices, and a margin for every listed item.
class InvPrices : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvPrices(QWidget *parent = nullptr);
    QLabel *ProfitLbl = nullptr;
    QLineEdit *ProfitTxt = nullptr;
    QPushButton *UpdateBttn = nullptr;
    void update();
};

// "Inventory Sales Tax & Excise Duty Rates": the sales-tax rate, and one rate for every listed
// item.
class InvTaxes : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvTaxes(QWidget *parent = nullptr);
    QLabel *TaxLbl = nullptr;
    QLineEdit *TaxTxt = nullptr;
    QPushButton *UpdateGST = nullptr;
    void updateGst();
};

// "Re-Order Quantity Level Settings": the reorder levels.
class InvReorderSettings : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvReorderSettings(QWidget *parent = nullptr);
};

// "Inventory Cost Valuation Method": weighted average or manual cost, by double click or for
// every listed item.
class InvValuation : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvValuation(QWidget *parent = nullptr);
    QLabel *HintLbl = nullptr;
    QPushButton *WABttn = nullptr;
    QPushButton *PPBttn = nullptr;
    void flip(int row);
};

} // namespace meridex
