/*
 * Puts together the shared controls of a stock form and carries the saved form on to printing and
 * deletion. A derived form calls the build methods it wants; buildItemGrid has to come before
 * buildTotals, which ties its boxes to Grid, and one of the two totals builders before
 * printedForm, which reads AmtWords. DocumentTotals turns the derived form's formTotal into the
 * shown figure and its words, and printing later takes the words from that label. After a save,
 * runAfterSave prints while the boxes still hold the form and then starts a new one.
 */
#include "documents/common/stockformwindow.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/lineamounts.h"
#include "documents/common/linegrid.h"
#include "documents/common/plainentry.h"
#include "documents/common/printouts.h"
#include "documents/common/tradingwindowparts.h"
#include "base/formats.h"
#include "platform/report/report.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

// No control of this class is made here: the pointers stay null until a derived form calls the
// build methods, which is why LocationList and TInc are tested before use.
StockFormWindow::StockFormWindow(const DocumentDescriptor &descriptor, QWidget *parent)
    : DocumentWindow(descriptor, parent)
{
}

StockFormWindow::~StockFormWindow() = default;

QLabel *StockFormWindow::caption(const QString &text, int left, int top, int width)
{
    // The label starts 30 twips lower than the box it names, so a caller passes the same top to
    // both: 630 for a box at 630 puts the text at 660.
    return TradingWindowParts::caption(this, text, left, top + 30, width);
}

void StockFormWindow::buildFormHeader(const QString &heading, int stampLeft)
{
    Label2 = new QLabel(heading, this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, Left, 90, 7000, 420);

    // The captions that come with DocumentWindow are hidden first, since this row places its own
    // beside the same boxes.
    hideHeaderCaptions();
    caption(QStringLiteral("Serial No"), Left, 630, 1000);
    placeTwips(DocNo, 1140, 630, 1200, 315);
    caption(QStringLiteral("Date"), 2580, 630, 600);
    placeTwips(TrDate, 3120, 630, 1500, 315);
    placeTwips(CancelOption, 4860, 660, 1000, 285);
    placeTwips(PostOpt, 5940, 660, 1000, 285);
    PostOpt->hide(); // the Post button's caption and the stamp show the mark
    placeTwips(PostPic, stampLeft, 60, 960, 960);
}

QComboBox *StockFormWindow::locationBox(int left, int top, int width)
{
    auto *box = new QComboBox(this);
    placeTwips(box, left, top, width, 315);
    // Each name carries its location id as item data, so the choice can be read back by id and not
    // by its text.
    for (const ListEntry &location : stockLocations(connection()).value_or(QList<ListEntry>()))
        box->addItem(location.name, location.id);
    return box;
}

void StockFormWindow::buildItemGrid(const ItemGrid::Setup &setup, const QRect &area,
                                    const QString &linesSql)
{
    // Items owns the parts picked out below; the members are shortcuts into it and are null until
    // this has run.
    Items = new ItemGrid(setup, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    IListTimer = Grid->IListTimer;
    placeTwips(Grid, area.left(), area.top(), area.width(), area.height());
    // A column's index in SubTran is also its index in Grid, so a zero width in the setup hides
    // the grid column of the same number.
    for (int column = 0; column < SubTran->columns().size(); ++column) {
        if (SubTran->columns()[column].widthTwips == 0)
            Grid->setColumnHidden(column, true);
    }
    addLines(SubTran, linesSql, Grid);
}

void StockFormWindow::buildTotals(int top, int width, bool boldWords)
{
    TLbl = new QLabel(QStringLiteral("Totals "), this);
    TLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(TLbl, 9000, top + 30, 1400, 285);
    TInc = new QLineEdit(this);
    TInc->setReadOnly(true);
    TInc->setAlignment(Qt::AlignRight);
    TInc->setFocusPolicy(Qt::NoFocus);
    QFont bold = TInc->font();
    bold.setBold(true);
    TInc->setFont(bold);
    placeTwips(TInc, 12700, top, 1980, 315);
    // Needs Grid, so buildItemGrid must have run. From here the label and the total go with the
    // Rate and Amount columns, and the positions given above are only where they start.
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(TLbl, RateCol);
    underColumns->add(TInc, GrossAmtCol);

    const int wordsTop = top + 420;
    caption(QStringLiteral("Amount in Words:"), Left, wordsTop, 1500);
    AmtWords = new QLabel(this);
    AmtWords->setWordWrap(true);
    if (boldWords) {
        QFont words = AmtWords->font();
        words.setBold(true);
        AmtWords->setFont(words);
    }
    // The words end where the form does: with a width of 14000 they get 14000 + 120 - 1680 = 12440
    // twips, and 1680 + 12440 is Left + 14000.
    placeTwips(AmtWords, 1680, wordsTop + 30, width + Left - 1680, 400);
}

void StockFormWindow::buildHiddenTotals()
{
    // Both controls are made though never shown, because DocumentTotals writes to them and
    // printedForm reads AmtWords.
    TInc = new QLineEdit(this);
    TInc->hide();
    AmtWords = new QLabel(this);
    AmtWords->hide();
}

void StockFormWindow::buildCommandRow(const QList<QPushButton *> &printButtons, int top,
                                      bool postShown)
{
    CI = new QPushButton(QStringLiteral("New Item"), this);
    QList<QPushButton *> row = {CI, AddBttn, SaveBttn, CancelBttn, DelBttn};
    if (postShown)
        row << PostBttn;
    else
        PostBttn->hide();
    row << QList<QPushButton *>{EditBttn, RetBttn, PrevBttn, NextBttn} << printButtons;
    placeCommandRow(row, Left, top, 60, [this](const QPushButton *button) {
        return button == RetBttn                          ? 1700
               : button == SaveBttn                       ? 1300
               : button == PrevBttn || button == NextBttn ? 500
                                                          : 1000;
    });
    addKindButton(CI);
    connect(CI, &QPushButton::clicked, this, [] { TradingWindowParts::openItemEditor(); });
    // The steps follow the order of printButtons: the first saves with SaveAndPrint (1), the
    // second with SaveAndVoucher (2). The lambda copies step, so each button keeps its own number
    // while the counter moves on.
    int step = SaveAndPrint;
    for (QPushButton *button : printButtons) {
        addKindButton(button);
        connect(button, &QPushButton::clicked, this, [this, step] { saveCommand(step); });
        ++step;
    }
}

// Reads the controls as they stand, so it has to run before NewDocument. A form with two locations
// or other boxes of its own fills in those fields itself afterwards.
StockFormPrint::Form StockFormWindow::printedForm() const
{
    StockFormPrint::Form form;
    form.docNo = DocNo->text();
    form.date = TrDate->date();
    if (LocationList)
        form.location = LocationList->currentText();
    form.remarks = Desc->text();
    form.amountInWords = AmtWords->text();
    form.cancelled = CancelOption->isChecked();
    form.heading = PrintOuts::heading();
    return form;
}

void StockFormWindow::showPrintedForm(StockFormPrint::Form form,
                                      const StockFormPrint::Layout &layout,
                                      const QString &condition)
{
    // The lines come from the database under SavedTranNo, not from the grid, so the form must have
    // been saved first.
    const auto lines = TradingWindowParts::handOverSavedLines(this, parentWindow(), connection(),
                                                              descriptor().kind, SavedTranNo,
                                                              descriptor().caption, condition);
    if (!lines)
        return;
    form.lines = lines->lines;
    form.onEnd = lines->onEnd;
    PrintOuts::show(*layout(form), this);
}

void StockFormWindow::DocumentTotals()
{
    // Totals can be asked for before the form has built its total box; there is nothing to write
    // to then.
    if (!TInc)
        return;
    const double total = formTotal();
    TInc->setText(Formats::format(total, QStringLiteral("0.00; (0.00)")));
    // A negative total is worded as nothing, as it is stored.
    AmtWords->setText(shownWords(session().CurrencyName, total));
}

QWidget *StockFormWindow::locationBox() const
{
    return LocationList;
}

void StockFormWindow::runAfterSave(int afterSave)
{
    // Printing comes first because it reads the boxes that NewDocument sets up afresh. Any other
    // step goes straight to the new form.
    if (afterSave == SaveAndPrint)
        printForm();
    NewDocument();
}

QString StockFormWindow::deleteRefusal(qint64 tranNo)
{
    return PlainEntry::deleteRefusal(connection(), tranNo);
}

bool StockFormWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return PlainEntry::remove(connection(), tranNo, refusal, error);
}

} // namespace meridex
