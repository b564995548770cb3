/*
 * Builds the controls that the item and services editors lay out alike, and does two jobs for
 * them: prompting the main window to refresh its lists and showing a catalogue print-out. The make
 * functions create widgets under the given Qt parent, which then owns them, and hand back plain
 * pointers. makeGroupPanel is assembled from the smaller ones. Nothing is kept between calls; a
 * print-out's record set belongs to the caller and is only opened and released here.
 */
#include "masters/catalogueeditor.h"

#include "domain/session.h"
#include "documents/common/printouts.h"
#include "masters/cataloguereports.h"
#include "masters/inventorycatalogue.h"
#include "platform/db/recordset.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"
#include "platform/ui/recordsetmodel.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>

namespace meridex::CatalogueEditor {

QPushButton *makeButton(QWidget *parent, const QString &caption, int left, int top, int width)
{
    auto *button = new QPushButton(caption, parent);
    placeTwips(button, left, top, width, 360);
    return button;
}

QLabel *makeLabel(QWidget *parent, const QString &caption, int left, int top, int width)
{
    auto *label = new QLabel(caption, parent);
    placeTwips(label, left, top, width, 285);
    return label;
}

QLineEdit *makeBox(QWidget *parent, int left, int top, int width, int maxLength)
{
    auto *box = new QLineEdit(parent);
    placeTwips(box, left, top, width, 315);
    // A maxLength of 0 or less sets no limit here, which leaves QLineEdit's own default in force.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// options must arrive empty: the buttons are appended, then placed as options[0] and options[1].
// The offsets bring the texts level: with top at 1000 the label sits at 1030 and the frame at 880,
// and the buttons, 150 down inside the frame, also land at 1030.
void makeTaxChoice(QWidget *parent, int labelLeft, int frameLeft, int top, QGroupBox *&frame,
                   QList<QRadioButton *> &options, QLabel *&label)
{
    label = makeLabel(parent, QStringLiteral("%"), labelLeft, top + 30, 900);
    frame = new QGroupBox(parent);
    placeTwips(frame, frameLeft, top - 120, 3400, 480);
    options << new QRadioButton(QStringLiteral("Percent"), frame)
            << new QRadioButton(QStringLiteral("Amount"), frame);
    placeTwips(options[0], 120, 150, 1500, 285);
    placeTwips(options[1], 1700, 150, 1500, 285);
    options[0]->setChecked(true);
}

GroupPanel makeGroupPanel(QWidget *parent, const QString &caption, int top,
                          const QString &codeCaption, int codeWidth, int codeLength,
                          const QString &nameCaption, int nameLength, const QString &codeObject,
                          const QString &nameObject)
{
    GroupPanel panel;
    panel.frame = new QGroupBox(caption, parent);
    placeTwips(panel.frame, 120, top, 11760, 1560);
    panel.list = new QListWidget(panel.frame);
    // Positions inside the panel count from the frame's corner. The list and the buttons end on
    // one line: 270 + 1170 and 1080 + 360 are both 1440, within the frame's 1560.
    placeTwips(panel.list, 120, 270, 4000, 1170);
    panel.codeLabel = makeLabel(panel.frame, codeCaption, 4300, 300, 1800);
    panel.code = makeBox(panel.frame, 6200, 270, codeWidth, codeLength);
    panel.nameLabel = makeLabel(panel.frame, nameCaption, 4300, 690, 1800);
    panel.name = makeBox(panel.frame, 6200, 660, 5400, nameLength);
    panel.add = makeButton(panel.frame, QStringLiteral("Add"), 4300, 1080);
    panel.save = makeButton(panel.frame, QStringLiteral("Save"), 5400, 1080);
    panel.cancel = makeButton(panel.frame, QStringLiteral("Cancel"), 6500, 1080);
    panel.del = makeButton(panel.frame, QStringLiteral("Delete"), 7600, 1080);
    panel.code->setObjectName(codeObject);
    panel.name->setObjectName(nameObject);
    selectAllOnFocus(panel.code);
    selectAllOnFocus(panel.name);
    return panel;
}

QLabel *makeHeading(QWidget *window, const QString &text)
{
    auto *label = new QLabel(text, window);
    label->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(label, 120, 60, 11760, 360);
    return label;
}

QLabel *makeKeyHint(QWidget *window, int top)
{
    return makeLabel(
        window,
        QStringLiteral(
            "Press:  Ctrl+N to add new account, Ctrl+S to save changes and ESC to cancel changes"),
        120, top, 11760);
}

void setUpGrid(QTableView *grid, RecordSetModel *model)
{
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Widths come after setModel, because a table view has no columns to size until a model is
    // attached.
    for (int column = 0; column < model->columns().size(); ++column)
        grid->setColumnWidth(column, twipsToPixels(model->columns()[column].widthTwips));
}

QString taxLabel(bool percent, const QString &unit)
{
    return percent ? QStringLiteral("%") : QStringLiteral("/ ") + unit;
}

// Writes six decimals, then cuts the tail: 12.5 goes through 12.500000 back to 12.5, and 100
// through 100.000000 to 100, where the point keeps the pattern from reaching the zeros before it.
// Further decimals are rounded away; text that is not a number comes back unchanged.
QString numberText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::number(number, 'f', 6)
                    .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
              : value.toString();
}

void reloadItemList(bool welcomeFigures)
{
    Parent *parent = Parent::instance();
    // Without a main window neither refresh happens, the welcome figures included.
    if (!parent)
        return;
    if (parent->InvTimer)
        parent->InvTimer->start();
    if (welcomeFigures)
        Navigation::requestRefresh();
}

void showPrintOut(QWidget *window, RecordSet &target, const ShapedQuery &query,
                  void (*define)(Report &, const PrintHeading &))
{
    target.close();
    QString error;
    if (!openShaped(target, SignedIn::connection(), query, &error)) {
        target = RecordSet();
        return Messages::inform(window, error, QStringLiteral("Cannot Print"));
    }
    Report report;
    define(report, PrintOuts::heading());
    // The callback holds target by reference, so the caller's record set must outlive the preview.
    setPrintData(report, recordSetReportData(target), [&target] {
        target.close();
        target = RecordSet();
    });
    // The report is a local object; this works because the preview is modal and show returns after
    // it closes.
    PrintOuts::show(report, window);
}

} // namespace meridex::CatalogueEditor
