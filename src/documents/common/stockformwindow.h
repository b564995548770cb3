#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/common/stockformprint.h"

#include <QList>
#include <QRect>
#include <QString>

namespace meridex {

class PickList;

// What the stock forms share on screen (the stock adjustments and transfer, the material issue
// and production notes, the purchase requisition): the heading, the number, date, Cancel and
// Post boxes in one row, the location list, one item grid, the total with its words, the command
// row with "New Item", and after a save a new form, printed first when asked. Each form is a
// configuration of these pieces with its own boxes, values and core entry, which has no delete
// guard (PlainEntry).
class StockFormWindow : public DocumentWindow
{
    Q_OBJECT

public:
    ~StockFormWindow() override;

    // After a save (AfterSave): a new form, the printed form first, or the voucher from
    // PrintTimer (where the form has one).
    enum PrintMode { SaveAndNew = 0, SaveAndPrint = 1, SaveAndVoucher = 2 };

    // Grid positions of the item grid (ItemGrid's).
    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    // ---- Controls (the common ones are DocumentWindow's) ----
    QLabel *Label2 = nullptr;          // the heading
    QComboBox *LocationList = nullptr; // the form's one location (a transfer has two of its own)
    QPushButton *CI = nullptr;         // "New Item"
    QLabel *TLbl = nullptr;            // "Totals " (none where the total is kept hidden)
    QLineEdit *TInc = nullptr;         // the form total
    QLabel *AmtWords = nullptr;        // the currency name, the total in words and " only."
    ItemGrid *Items = nullptr;
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *ItemCodeList = nullptr;
    QTimer *IListTimer = nullptr;

protected:
    StockFormWindow(const DocumentDescriptor &descriptor, QWidget *parent);

    // The left edge of the form's boxes, in twips.
    static constexpr int Left = 120;

    // A caption one box high, its text a little below top as the boxes beside it stand.
    QLabel *caption(const QString &text, int left, int top, int width);
    // The heading (Arial 14 pt bold), then "Serial No", the number, "Date", the date, Cancel and
    // the Post box (hidden: the Post button's caption and the stamp show the mark) in the row
    // at 630, and the posted stamp at stampLeft.
    void buildFormHeader(const QString &heading, int stampLeft);
    // A list of the stock locations, placed in twips; a list that cannot be read stays empty.
    QComboBox *locationBox(int left, int top, int width);
    // The item grid of setup placed at area (twips), its columns of no width hidden, its lines
    // loaded by linesSql; fills Items, SubTran, Grid, ItemCodeList and IListTimer.
    void buildItemGrid(const ItemGrid::Setup &setup, const QRect &area, const QString &linesSql);
    // "Totals " and the total under the Rate and Amount columns at top, and 420 below them
    // "Amount in Words:" and the words (bold with boldWords), across width from Left.
    void buildTotals(int top, int width, bool boldWords);
    // The total and its words kept hidden, only to be saved.
    void buildHiddenTotals();
    // The command row at top from Left: "New Item" (CI), Add, Save, Cancel, Delete, Post (hidden
    // without postShown), Find, Close, Previous, Next, then printButtons. CI and the print
    // buttons are kind buttons; the print buttons save with their step (SaveAndPrint, then
    // SaveAndVoucher).
    void buildCommandRow(const QList<QPushButton *> &printButtons, int top, bool postShown = true);

    // The form's total as its kind reckons it.
    virtual double formTotal() const = 0;
    // Prints the saved form (the window still shows it).
    virtual void printForm() = 0;

    // What every printed form takes from the window: number, date, location, remarks, words,
    // the cancelled mark and the company heading.
    StockFormPrint::Form printedForm() const;
    // Shows form once it holds the saved lines of the form's kind (only those meeting
    // condition, when given); a read that fails says so and prints nothing.
    void showPrintedForm(StockFormPrint::Form form, const StockFormPrint::Layout &layout,
                         const QString &condition = {});

    void DocumentTotals() override;
    QWidget *locationBox() const override;
    void runAfterSave(int afterSave) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
};

} // namespace meridex
