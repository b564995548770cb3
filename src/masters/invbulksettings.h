#pragma once

#include "masters/bulkitemsettings.h"
#include "masters/mastereditor.h"
#include "masters/panelcontrols.h"
#include "platform/db/recordset.h"

#include <QList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace meridex {

class RecordSetModel;

// The one implementation of the four bulk item settings editors (InvPrices, InvTaxes,
// InvReorderSettings, InvValuation, each in the file named after it): stock items filtered to
// all items, a category or a brand, value cells edited in a grid or set for every listed item by
// the window's command. The grid is one panel of the master editor framework without a list:
// Save writes the changed rows in one batch, Cancel reads the rows again, and closing with
// changed rows asks before they are dropped. Another filter drops them without a question.
class InvBulkSettings : public MasterEditor, public EditButtons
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

    void chooseFilter(int option);
    RecordSetModel *model() const { return mModel; }

protected:
    InvBulkSettings(BulkItemSettings::Kind kind, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Sets field of every listed row to the value that valueOf gives for the row.
    void setEveryRow(const QString &field, const std::function<QVariant(int row)> &valueOf);
    // A command that sets field of every listed row from the number typed in its box (at most
    // maxLength characters, standing inside caption), run by its button: a text that check
    // refuses is shown titled "Cannot Update" and the box focused; otherwise each row gets what
    // valueOf makes of the number.
    struct Command
    {
        QLabel *label = nullptr;
        QLineEdit *box = nullptr;
        QPushButton *button = nullptr;
    };
    Command addCommand(const QString &caption, int maxLength, const QString &buttonCaption,
                       int buttonWidth, std::optional<QString> (*check)(const QString &),
                       const QString &field,
                       const std::function<QVariant(int row, double number)> &valueOf);

private:
    void runQuery();
    void fillCombo(QComboBox *combo, RecordSet &rows, const QString &sql);

    BulkItemSettings::Kind mKind;
    BulkItemSettings::Filter mFilter = BulkItemSettings::Filter::AllItems;
    RecordSetModel *mModel = nullptr;
    MasterPanel *mPanel = nullptr;
    RecordSet mCategories;
    RecordSet mBrands;
};

} // namespace meridex
