#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTableView;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVariant;
class QWidget;

namespace meridex {

class RecordSet;
class RecordSetModel;
class Report;
struct ShapedQuery;

// Small pieces the item and services editors share.
namespace CatalogueReports {
struct Heading;
}
namespace InventoryCatalogue {
struct Refusal;
}

namespace CatalogueEditor {

// Controls placed in twips on their parent (buttons 360 high, labels 285, boxes 315).
QPushButton *makeButton(QWidget *parent, const QString &caption, int left, int top, int width = 1000);
QLabel *makeLabel(QWidget *parent, const QString &caption, int left, int top, int width);
QLineEdit *makeBox(QWidget *parent, int left, int top, int width, int maxLength);

// A tax rate's kind: the frame with "Percent" (chosen) and "Amount", and the label beside the
// rate, placed on parent with the label at labelLeft and the frame at frameLeft.
void makeTaxChoice(QWidget *parent, int labelLeft, int frameLeft, int top, QGroupBox *&frame,
                   QList<QRadioButton *> &options, QLabel *&label);

// The controls of a category panel: its frame, list, code and name boxes with their labels, and
// Add, Save, Cancel and Delete. The boxes select their text on focus.
struct GroupPanel
{
    QGroupBox *frame = nullptr;
    QListWidget *list = nullptr;
    QLabel *codeLabel = nullptr;
    QLineEdit *code = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *name = nullptr;
    QPushButton *add = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *del = nullptr;
};
GroupPanel makeGroupPanel(QWidget *parent, const QString &caption, int top, const QString &codeCaption,
                          int codeWidth, int codeLength, const QString &nameCaption, int nameLength);

// The window's heading label and the hint of the item or service panel's keys.
QLabel *makeHeading(QWidget *window, const QString &text);
QLabel *makeKeyHint(QWidget *window, int top);

// Ctrl+N (add), Ctrl+S (save) and Esc (cancel) of the item or service panel, for the whole
// window wherever the focus is, and only while the panel is enabled. Ctrl+N does nothing while a
// new row is pending (adding() true): a second Add would drop it unseen. Esc never closes the
// window.
struct PanelKeys
{
    QWidget *panel = nullptr;
    std::function<bool()> adding;
    std::function<void()> add;
    std::function<void()> save;
    std::function<void()> cancel;
};
void installPanelKeys(QDialog *window, const PanelKeys &keys);

// A click on a list entry makes its row current in rows, then show runs.
void followList(QListWidget *list, RecordSet &rows, const std::function<void()> &show);

// Reads rows again and fills list; the row whose field equals code becomes current, or the
// first row when there is none.
void reload(RecordSet &rows, QListWidget *list, const QString &displayField, const QString &boundField,
            const QVariant &code = {});

// Shows the refusal, or asks the delete question (Yes/No without icon, "Delete Confirmation");
// true when the row is to be deleted.
bool confirmDelete(QWidget *window, const std::optional<InventoryCatalogue::Refusal> &refusal,
                   const QString &question);

// Binds a read-only grid to its model: whole rows selected, column widths from the columns.
void setUpGrid(QTableView *grid, RecordSetModel *model);

// The key filter of the price, quantity, rate and cost boxes: while the box holds at most 14
// characters only Backspace, the digits and one "." pass; beyond that only Backspace. Keys that
// type nothing (arrows, Tab, Delete) are left alone.
void acceptNumericKeysOnly(QLineEdit *box);
// What the filter does with a typed character on a box holding text: true when it passes.
bool numericKeyPasses(const QString &boxText, QChar typed);

// The label beside a tax rate: "%" for a percentage, "/ " and the unit for an amount per unit.
QString taxLabel(bool percent, const QString &unit);

// Fills a list with one entry per visible row of rows: the text of displayField, the value of
// boundField as the entry's data. The record set's cursor is left where it was.
void fillList(QListWidget *list, const RecordSet &rows, const QString &displayField, const QString &boundField);

// The stored value of a field of the current row; null when there is no current row.
QVariant stored(const RecordSet &rows, const QString &field);

// A number as a bound text box shows it: empty for null, otherwise without trailing zeros.
QString numberText(const QVariant &value);

// Starts the main window's item-list timer and the welcome window's figures timer, as an item
// or service editor does when it closes (welcomeFigures false: the item list only).
void reloadItemList(bool welcomeFigures);

// A catalogue print-out, shown as the print buttons show it: opens target on query, defines the
// report with the signed-in company, currency and user, shows the preview modally, and closes
// and releases target when the preview closes. A query that fails is shown titled
// "Cannot Print".
void showPrintOut(QWidget *window, RecordSet &target, const ShapedQuery &query,
                  void (*define)(Report &, const CatalogueReports::Heading &));

} // namespace CatalogueEditor

} // namespace meridex
