#pragma once

#include "masters/panelcontrols.h"

#include <QList>
#include <QObject>
#include <QString>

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

struct PrintHeading;

// Small pieces the item and services editors share.

namespace CatalogueEditor {

// Controls placed in twips on their parent (buttons 360 high, labels 285, boxes 315).
QPushButton *makeButton(QWidget *parent, const QString &caption, int left, int top,
                        int width = 1000);
QLabel *makeLabel(QWidget *parent, const QString &caption, int left, int top, int width);
QLineEdit *makeBox(QWidget *parent, int left, int top, int width, int maxLength);

// A tax rate's kind: the frame with "Percent" (chosen) and "Amount", and the label beside the
// rate, placed on parent with the label at labelLeft and the frame at frameLeft.
void makeTaxChoice(QWidget *parent, int labelLeft, int frameLeft, int top, QGroupBox *&frame,
                   QList<QRadioButton *> &options, QLabel *&label);

// The controls of a category panel: its frame, list, code and name boxes (named codeObject and
// nameObject) with their labels, and Add, Save, Cancel and Delete. The boxes select their text
// on focus.
struct GroupPanel : PanelWidgets
{
    QLabel *codeLabel = nullptr;
    QLineEdit *code = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *name = nullptr;
};
GroupPanel makeGroupPanel(QWidget *parent, const QString &caption, int top,
                          const QString &codeCaption, int codeWidth, int codeLength,
                          const QString &nameCaption, int nameLength, const QString &codeObject,
                          const QString &nameObject);

// The window's heading label and the hint of the item or service panel's keys.
QLabel *makeHeading(QWidget *window, const QString &text);
QLabel *makeKeyHint(QWidget *window, int top);

// Binds a read-only grid to its model: whole rows selected, column widths from the columns.
void setUpGrid(QTableView *grid, RecordSetModel *model);

// The label beside a tax rate: "%" for a percentage, "/ " and the unit for an amount per unit.
QString taxLabel(bool percent, const QString &unit);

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
                  void (*define)(Report &, const PrintHeading &));

} // namespace CatalogueEditor

} // namespace meridex
