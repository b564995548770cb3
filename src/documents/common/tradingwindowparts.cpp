/*
 * Builds, fills and reads the controls that trading document windows have in common, placing them
 * in twips. The free helpers make single widgets and hand saved lines to a print-out; the build
 * methods of TradingControls use them and keep the widgets as members. Those members are the
 * shared state: the fill, read and totals methods use them without null checks, so the matching
 * build methods must run first, and the grid parts need Grid and SubTran to exist. Stored headers
 * and typed codes flow into the boxes, typed text flows out as value structures, and computed
 * totals are written back. Those writes raise change signals again, so several methods compare
 * texts before writing.
 */
#include "documents/common/tradingwindowparts.h"

#include "documents/common/accountentry.h"
#include "documents/common/amountbox.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/referencedate.h"
#include "documents/common/serialpanel.h"
#include "documents/common/tradingdocument.h"
#include "documents/common/tradingprintparts.h"
#include "documents/common/lineamounts.h"
#include "domain/documentchecks.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "base/sqltext.h"
#include "platform/report/reportdata.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/wholefigure.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStringList>
#include <QTimer>

namespace meridex::TradingWindowParts {

QLabel *caption(QWidget *window, const QString &text, int left, int top, int width)
{
    // The window becomes the Qt parent and deletes the label with itself, so callers may drop the
    // returned pointer.
    auto *label = new QLabel(text, window);
    placeTwips(label, left, top, width, 285);
    return label;
}

QLineEdit *box(QWidget *window, int left, int top, int width, int maxLength)
{
    auto *edit = new QLineEdit(window);
    edit->setMaxLength(maxLength);
    placeTwips(edit, left, top, width, 315);
    return edit;
}

ReferenceDate *dateBox(QWidget *window, int left, int top, int width)
{
    auto *date = new ReferenceDate(window);
    placeTwips(date, left, top, width, 315);
    return date;
}

QLineEdit *lockedBox(QWidget *window, int left, int top, int width, bool shown)
{
    QLineEdit *edit = box(window, left, top, width);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    // Visibility is set explicitly even when the box is shown, because buildLineTotalsAndLocation
    // later asks isHidden which totals to align.
    edit->setVisible(shown);
    return edit;
}

void setFocusOrder(std::initializer_list<QWidget *> widgets)
{
    // The first widget has no predecessor, so three widgets A, B, C give the two links A to B and
    // B to C; an empty list or a single widget links nothing.
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void openItemEditor()
{
    Parent *parent = Parent::instance();
    if (parent->checkRight(Rights::ChartOfInventory))
        parent->openWindow(QStringLiteral("ModifyInventory"), WindowKind::Modal);
}

QList<TradingLine> gridLines(const DocumentLines *lines, StockDirection direction)
{
    // Every grid row is read, without skipping any, so index i of the result is row i of the grid.
    QList<TradingLine> read;
    for (int row = 0; row < lines->rowCount(); ++row)
        read.append(TradingLine::read(
            [lines, row](const QString &field) { return lines->value(row, field); }, direction));
    return read;
}

std::optional<SavedLines> handOverSavedLines(QWidget *window, Parent *parent, Connection &db,
                                             int kind, qint64 tranNo, const QString &title,
                                             const QString &condition)
{
    // The lines are read into a local record set first, so a failed read leaves the parent's
    // DocType and VoucherRst as they were.
    RecordSet lines;
    QString error;
    if (!openStoredStockLines(lines, db, tranNo, condition, &error)) {
        Messages::critical(window, error, title);
        return std::nullopt;
    }
    parent->DocType = kind;
    parent->VoucherRst = lines;
    SavedLines handOver;
    handOver.lines = recordSetReportData(parent->VoucherRst);
    // The caller must run onEnd once the print-out is done; until then the record set stays open
    // in the parent. It captures the parent by pointer, so the parent has to outlive the
    // print-out. DocType keeps its value afterwards.
    handOver.onEnd = [parent] {
        parent->VoucherRst.close();
        parent->VoucherRst = RecordSet();
    };
    return handOver;
}

} // namespace meridex::TradingWindowParts

namespace meridex {

using namespace TradingWindowParts;

namespace {

// Bold text, optionally coloured.
void emphasise(QWidget *widget, const QColor &colour = QColor())
{
    // Font and palette are changed on copies and set back, so the widget keeps its other font
    // attributes and colours.
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    if (colour.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Text, colour);
        widget->setPalette(palette);
    }
}

} // namespace

// Two-part patterns: the part after the semicolon is for negative figures, which appear in
// parentheses.
const QString TradingControls::TotalsFormat = QStringLiteral("0.00; (0.00)");
const QString TradingControls::LoadedFormat = QStringLiteral("#0.00; (#0.00)");

void TradingControls::placeDocumentHeader(DocumentWindow *window, bool highlightNumber)
{
    placeTwips(window->DocNo, 1800, 660, 1300, 345);
    window->DocNo->setAlignment(Qt::AlignCenter);
    if (highlightNumber) {
        QFont larger = window->DocNo->font();
        // The enlargement is relative to the window's own font, so 10 points become 12.5. The font
        // is set before emphasise, which starts from the widget's current font and so keeps the
        // size.
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
        window->DocNo->setFont(larger);
        emphasise(window->DocNo, Qt::blue);
    } else {
        emphasise(window->DocNo);
    }
    placeTwips(window->PrevBttn, 1320, 660, 450, 345);
    placeTwips(window->NextBttn, 3130, 660, 450, 345);
    placeTwips(window->CancelOption, 3700, 690, 1000, 285);
    placeTwips(window->TrDate, 1800, 1050, 1500, 315);
    placeTwips(window->PostPic, 4800, 540, 960, 960);
    // Beside the stamp, short of the party's frame and of the references below.
    placeTwips(window->WaitLbl, 5880, 570, 2220, 810);
    placeTwips(window->PostOpt, 4800, 1500, 100, 100);
    // The box is hidden but still carries the posted state, which readTradingValues takes from its
    // check mark.
    window->PostOpt->hide();
}

void TradingControls::buildReferences(QWidget *window, int referencesTop, const QString &d1Caption,
                                      const QString &d2Caption, bool termsShown)
{
    caption(window, QStringLiteral("Serial No"), 120, 690, 1100);
    caption(window, QStringLiteral("Date"), 120, 1080, 1100);
    // Without a second reference its boxes stay empty and hidden, and the terms move up.
    const bool second = !d2Caption.isEmpty();
    // With referencesTop 1500 the second reference lies at 1860 and the terms at 2220; without a
    // second caption the terms move up to 1860, over the hidden boxes.
    const int d2Top = referencesTop + 360;
    const int termsTop = second ? d2Top + 360 : d2Top;
    caption(window, d1Caption, 120, referencesTop + 30, 1600);
    D1 = box(window, 1800, referencesTop, 2200);
    caption(window, QStringLiteral("Dated "), 4100, referencesTop + 30, 600);
    D1Dt = dateBox(window, 4700, referencesTop, 1500);
    if (second) {
        caption(window, d2Caption, 120, d2Top + 30, 1600);
        caption(window, QStringLiteral("Dated "), 4100, d2Top + 30, 600);
    }
    // The second reference's boxes are created even when they stay hidden, because fillPartyHeader
    // and readPrintedValues use them unconditionally.
    D2 = box(window, 1800, d2Top, 2200);
    D2Dt = dateBox(window, 4700, d2Top, 1500);
    D2->setVisible(second);
    D2Dt->setVisible(second);
    if (termsShown)
        caption(window, QStringLiteral("Terms of Payment"), 120, termsTop + 30, 1600);
    // The box exists whatever termsShown says, since the party look-up, loading and saving all go
    // through it.
    Terms = box(window, 1800, termsTop, 4400, 250);
    Terms->setVisible(termsShown);
    for (QLineEdit *edit : {D1, D2, Terms})
        selectAllOnFocus(edit);
}

void TradingControls::buildIncomeAccount(QWidget *window, int top, const QString &accountCaption)
{
    caption(window, accountCaption, 120, top + 30, 1600);
    IncomeCode = box(window, 1800, top, 1100, 8);
    IncomeCode->setAlignment(Qt::AlignCenter);
    emphasise(IncomeCode);
    IncomeAcc = box(window, 2950, top, 3250);
    // Read-only stops typing only; the program can still set the account's name with setText.
    IncomeAcc->setReadOnly(true);
}

void TradingControls::buildPartyPanel(QWidget *window, const QString &partyTitle,
                                      bool registrationShown, bool balanceShown)
{
    // The frame is only a backdrop: the party's boxes are children of the window, not of the
    // frame, so their positions are window coordinates. It is created first because later siblings
    // are stacked above it; created last, it would cover them.
    PartyFrame = new QFrame(window);
    PartyFrame->setFrameShape(QFrame::StyledPanel);
    placeTwips(PartyFrame, 8160, 540, 6600, 2700);
    caption(window, partyTitle, 8280, 560, 1000);
    // The boxes start far enough right of the captions for "GST Reg. No." to fit.
    constexpr int BoxLeft = 9360;
    // Widths are derived from the common right edge at 14640, here 14640 - 9360 = 5280 twips, so
    // moving BoxLeft keeps the boxes aligned on the right.
    constexpr int BoxWidth = 14640 - BoxLeft;
    caption(window, QStringLiteral("Code"), 8280, 900, 800);
    PartyCodeTxt = box(window, BoxLeft, 870, 1080, 8);
    PartyCodeTxt->setAlignment(Qt::AlignCenter);
    emphasise(PartyCodeTxt);
    QLabel *balanceCaption = caption(window, QStringLiteral("Balance"), 10500, 900, 800);
    PartyBal = lockedBox(window, 11340, 870, 3300);
    balanceCaption->setVisible(balanceShown);
    PartyBal->setVisible(balanceShown);
    emphasise(PartyBal, QColor(128, 0, 0));
    caption(window, QStringLiteral("Name"), 8280, 1260, 800);
    PartyNameTxt = box(window, BoxLeft, 1230, BoxWidth);
    PartyNameTxt->setReadOnly(true);
    caption(window, QStringLiteral("Address"), 8280, 1620, 800);
    PartyAddress = new QPlainTextEdit(window);
    PartyAddress->setTabChangesFocus(true);
    limitLength(PartyAddress, 250);
    placeTwips(PartyAddress, BoxLeft, 1590, BoxWidth, 555);
    caption(window, QStringLiteral("Telephone"), 8280, 2220, 800);
    PartyTel = box(window, BoxLeft, 2190, BoxWidth);
    QLabel *gstCaption =
        caption(window, QStringLiteral("GST Reg. No."), 8280, 2580, BoxLeft - 8280);
    PartyGST = box(window, BoxLeft, 2550, 2160);
    QLabel *ntnCaption = caption(window, QStringLiteral("NTN"), 11640, 2580, 400);
    PartyNTN = box(window, 12120, 2550, 2520);
    // Captions and boxes are hidden together, but the boxes keep receiving and giving text, so a
    // stored registration survives loading and saving in a window that does not show it.
    for (QWidget *registration : QList<QWidget *>{gstCaption, PartyGST, ntnCaption, PartyNTN})
        registration->setVisible(registrationShown);
    for (QLineEdit *edit : {PartyNameTxt, PartyTel, PartyGST, PartyNTN})
        selectAllOnFocus(edit);
    selectAllOnFocus(PartyAddress);
}

void TradingControls::buildPartyEntry(QWidget *window, Connection &db)
{
    // Needs buildPartyPanel to have run, because the entry is given the code and name boxes as
    // they are now.
    PartyList = new PickList(window);
    new AccountEntry(PartyCodeTxt, PartyList, accountPickSource({120, 210}),
                     QRect(8160, 1680, 6480, 3000), PartyNameTxt, &db);
}

void TradingControls::buildNewPartyAndItem(QWidget *window, const QString &partyCaption,
                                           const QString &partyEditor)
{
    CA = new QPushButton(partyCaption, window);
    CI = new QPushButton(QStringLiteral("New Item"), window);
    // The editor's name is captured by value, as the click comes long after this method has
    // returned. The right is checked at each click, not when the button is built.
    QObject::connect(CA, &QPushButton::clicked, window, [partyEditor] {
        Parent *parent = Parent::instance();
        if (parent->checkRight(Rights::ChartOfAccounts))
            parent->openWindow(partyEditor, WindowKind::Modal);
    });
    QObject::connect(CI, &QPushButton::clicked, window, &TradingWindowParts::openItemEditor);
}

void TradingControls::buildLocationList(DocumentWindow *window, Connection &db, int top, int width)
{
    caption(window, QStringLiteral("Inventory Location"), 120, top + 30, 1700);
    LocationList = new QComboBox(window);
    placeTwips(LocationList, 1800, top, width, 315);
    QString error;
    const auto locations = stockLocations(db, &error);
    // The id is stored as the item's data, which is what fillPartyHeader searches and
    // readTradingValues returns. After a failed read the list is empty and the window is still
    // built, with the message shown below.
    for (const ListEntry &location : locations.value_or(QList<ListEntry>()))
        LocationList->addItem(location.name, location.id);
    if (!locations)
        Messages::critical(window,
                           QStringLiteral("The inventory locations could not be read.\n") + error,
                           window->descriptor().caption);
}

void TradingControls::buildLineTotalsAndLocation(DocumentWindow *window, Connection &db, int shift,
                                                 bool taxColumns)
{
    // The line totals lie under the columns they total, the caption under the rate before them.
    const int top = 7230 + shift;
    // Everything here hangs on top, so shift moves it as one block: a shift of -300 puts the
    // totals at 6930, the locations at 7350, the employee at 7710 and the remarks at 8070.
    QLabel *totalsCaption = caption(window, QStringLiteral("Totals "), 6400, top + 30, 800);
    totalsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GrTot = lockedBox(window, 7380, top, 1395);
    GST = lockedBox(window, 10500, top, 1095, taxColumns);
    TInc = lockedBox(window, 13360, top, 1395, taxColumns);
    // The left edge 0 and width 100 are placeholders; when these two are shown, they are handed to
    // the column alignment below. All five totals exist in either layout, so showTotals can write
    // them without asking which are visible.
    Disc = lockedBox(window, 0, top, 100, !taxColumns);
    TExc = lockedBox(window, 0, top, 100, !taxColumns);
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totalsCaption, SubTran->columnOf(QStringLiteral("Rate")));
    underColumns->add(GrTot, SubTran->columnOf(QStringLiteral("GrossAmt")));
    const std::pair<QLineEdit *, const char *> shown[] = {
        {GST, "Tax1Amt"}, {TInc, "TotalInclTax"}, {Disc, "DiscAmt"}, {TExc, "ItemValue"}};
    for (const auto &[total, field] : shown) {
        // isHidden reports only a box that was hidden explicitly. isVisible would be false for all
        // of them while the window itself is not yet shown, and no total would be aligned.
        if (!total->isHidden())
            underColumns->add(total, SubTran->columnOf(QString::fromLatin1(field)));
    }

    buildLocationList(window, db, top + 420, 2800);
    caption(window, QStringLiteral("Employee Reference"), 120, top + 810, 1700);
    placeTwips(window->EmpList, 1800, top + 780, 2800, 315);
    caption(window, QStringLiteral("Remarks"), 120, top + 1170, 1700);
    placeTwips(window->Desc, 1800, top + 1140, 4200, 315);
}

void TradingControls::buildItemPanels(QWidget *window, Connection &db, ItemPanel::Setup setup)
{
    // The party is fetched through callbacks that read the boxes when called, so the item panel
    // sees the party as it is then and not as it was at build time. They capture this, so the
    // controls must outlive the panel's use of them.
    setup.partyCode = [this] { return PartyCodeTxt->text(); };
    setup.partyName = [this] { return PartyNameTxt->text(); };
    StockBox = new ItemPanel(setup, &db, window);
    // The pick list belongs to the grid, so Grid must be built before this call.
    StockBox->follow(Grid->pickList());
    buildSerialPanel(window);
}

void TradingControls::buildSerialPanel(QWidget *window)
{
    constexpr int DescriptionColumn = 2;
    SerialTxt = new SerialPanel(Grid, DescriptionColumn, window);
}

void TradingControls::buildTotalsPanel(QWidget *window, int captionLeft, int top,
                                       const QString &receivedCaption, bool discountTyped)
{
    // Five rows of 285 twips fit between the line totals and the command buttons; a typed
    // discount takes a sixth.
    constexpr int RowHeight = 285;
    constexpr int BoxLeft = 12900;
    constexpr int BoxWidth = 1800;
    auto amountBox = [window](int left, int row, int width) {
        QLineEdit *edit = box(window, left, row, width, 14);
        // box has already placed the edit at its standard height of 315 twips; placing it again
        // trims it to the row height, so neighbouring rows do not overlap.
        placeTwips(edit, left, row, width, RowHeight);
        return edit;
    };
    auto lockedAmount = [window](int row) {
        QLineEdit *edit = lockedBox(window, BoxLeft, row, BoxWidth);
        placeTwips(edit, BoxLeft, row, BoxWidth, RowHeight);
        return edit;
    };
    // row runs down the panel and advances once per row built. From top 7000 the carriage is at
    // 7285 and the balance at 8140; a typed discount takes 7285 and pushes both down by 285.
    int row = top;
    constexpr int RateLeft = BoxLeft - 1700;
    caption(window, QStringLiteral("Advance Tax Rate % "), captionLeft, row,
            RateLeft - captionLeft - 60);
    AddTaxRate = amountBox(RateLeft, row, 900);
    AddTaxRate->setAlignment(Qt::AlignCenter);
    caption(window, QStringLiteral("Amount "), BoxLeft - 700, row, 700);
    AddTax = amountBox(BoxLeft, row, BoxWidth);
    row += RowHeight;
    if (discountTyped) {
        caption(window, QStringLiteral("Additonal Discount "), captionLeft, row, 2400);
        Discount = amountBox(BoxLeft, row, BoxWidth);
        Discount->setAlignment(Qt::AlignRight);
        row += RowHeight;
    } else {
        // The hidden box is read-only, and setUpAmountBoxes relies on that to tell it from a typed
        // discount. It still carries a loaded document's discount into typedAmounts.
        Discount = lockedBox(window, 0, 0, 100, false);
    }
    caption(window, QStringLiteral("Carriage and Freight "), captionLeft, row, 2400);
    Carriage = amountBox(BoxLeft, row, BoxWidth);
    row += RowHeight;
    caption(window, QStringLiteral("Net Total "), captionLeft, row, 2400);
    NetTotal = lockedAmount(row);
    emphasise(NetTotal, Qt::blue);
    row += RowHeight;
    caption(window, receivedCaption, captionLeft, row, 2400);
    Received = amountBox(BoxLeft, row, BoxWidth);
    emphasise(Received);
    row += RowHeight;
    caption(window, QStringLiteral("Balance "), captionLeft, row, 2400);
    Balance = lockedAmount(row);
    emphasise(Balance);
    for (QLineEdit *amount : {AddTax, Carriage, Received})
        amount->setAlignment(Qt::AlignRight);
    // A figure of a loaded document or a cash sale's total may be as wide as the limit allows.
    for (QLineEdit *amount : {AddTax, Discount, Carriage, NetTotal, Received, Balance})
        keepFigureWhole(amount);
}

void TradingControls::setUpAmountBoxes(QWidget *window, const std::function<void()> &totals)
{
    makeAmountBox(AddTaxRate, 100);
    makeAmountBox(AddTax, 9999999);
    makeAmountBox(Carriage, 9999999, true);
    makeAmountBox(Received, 9999999);
    // A hidden discount gets no typing rules but stays in the loop below, so loading a discount
    // into it recomputes the totals too.
    if (!Discount->isReadOnly())
        makeAmountBox(Discount, 9999999);
    for (QLineEdit *amount : {AddTaxRate, AddTax, Carriage, Received, Discount}) {
        amount->installEventFilter(window);
        // textChanged fires for setText as well as for typing, so amounts written by the program
        // also run the totals callback. Writing a text that is already there raises no signal.
        QObject::connect(amount, &QLineEdit::textChanged, window, totals);
    }
    // A rate computes the advance tax; only a rate of 0 lets the operator type the amount.
    QObject::connect(AddTaxRate, &QLineEdit::textChanged, window, [this] {
        // The lock follows changes of the rate: 5 makes the amount read-only, 0 opens it again.
        // Computed amounts can still be written while it is locked.
        AddTax->setReadOnly(Formats::parseNumber(AddTaxRate->text()) != 0);
    });
}

void TradingControls::showPartyAccount(const RecordSet &account)
{
    auto field = [&account](const char *name) {
        return account.value(QString::fromLatin1(name)).toString();
    };
    // Overwrites whatever was typed in these boxes, the terms included; the code and the balance
    // are not touched.
    PartyNameTxt->setText(field("AccName"));
    PartyAddress->setPlainText(field("Address"));
    PartyTel->setText(field("Phone"));
    PartyGST->setText(field("SalesTaxRegnNo"));
    PartyNTN->setText(field("NTN"));
    Terms->setText(field("CreditTerms"));
}

void TradingControls::clearParty()
{
    // The party code is left alone, so the operator can go on correcting it.
    for (QLineEdit *edit : {PartyNameTxt, PartyTel, PartyGST, PartyNTN, Terms})
        edit->clear();
    PartyAddress->clear();
}

TradingControls::PartyShown TradingControls::showTypedParty(RecordSet *account)
{
    // Tells a code that is missing from a loaded list from a list that is not there to be
    // searched.
    bool loaded = false;
    *account = AccountEntry::findAccount(PartyCodeTxt->text(), &loaded);
    if (account->isOpen()) {
        showPartyAccount(*account);
        return PartyShown::Found;
    }
    // "12a" clears the boxes whether or not the list is loaded; a whole number without an account
    // clears them only when the list is loaded, for otherwise nothing is known about the code.
    if (!Formats::wholeNumber(PartyCodeTxt->text()) || loaded) {
        clearParty();
        return PartyShown::Cleared;
    }
    return PartyShown::Unchanged;
}

void TradingControls::lockPartyName(bool found, qint64 cashParty)
{
    const std::optional<qint64> code = Formats::wholeNumber(PartyCodeTxt->text());
    // With cash party 500, code 500 once found opens the name for typing and any other found code
    // locks it. A whole number that was not found changes nothing, so the earlier lock stays.
    if (found)
        PartyNameTxt->setReadOnly(code != cashParty);
    else if (!code)
        PartyNameTxt->setReadOnly(true);
}

void TradingControls::showOrderDate(DocumentWindow *window, ReferenceDate *dateBox,
                                    const std::optional<QDate> &date, const QString &error)
{
    // A date wins over an error. With neither, no order was found and the box keeps its text
    // without a message.
    if (date)
        dateBox->setText(date->toString(QStringLiteral("dd-MM-yyyy")));
    else if (!error.isEmpty())
        Messages::critical(window, QStringLiteral("The order's date could not be read.\n") + error,
                           window->descriptor().caption);
}

void TradingControls::fillPartyHeader(const QSqlRecord &header, const QString &partyCodeColumn)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    D1->setText(text("D1"));
    D1Dt->setText(text("D1Date"));
    D2->setText(text("D2"));
    D2Dt->setText(text("D2Date"));
    // The code is written before the party's other boxes, so the stored name, address and
    // registrations replace anything a look-up started by the code change may have filled in.
    PartyCodeTxt->setText(header.value(partyCodeColumn).toString());
    PartyNameTxt->setText(text("Text1"));
    PartyAddress->setPlainText(text("Text2"));
    PartyTel->setText(text("Text3"));
    PartyGST->setText(text("Text4"));
    PartyNTN->setText(text("Text5"));
    Terms->setText(text("Nature"));
    // A location id that is not in the list gives index -1 and so no selection; an empty column
    // counts as id 0.
    LocationList->setCurrentIndex(
        LocationList->findData(header.value(QStringLiteral("LocationTo")).toInt()));
}

void TradingControls::fillTradingHeader(const QSqlRecord &header, QComboBox *employees)
{
    fillPartyHeader(header, QStringLiteral("PartyCode2"));
    const int employee = employees->findData(header.value(QStringLiteral("EmpID")).toLongLong());
    employees->setCurrentIndex(employee);
    // An employee missing from the list leaves nothing selected, and the edit text is emptied so
    // that no other name is left standing beside the loaded document.
    if (employee < 0)
        employees->setEditText(QString());
    const std::pair<QLineEdit *, const char *> amounts[] = {{Discount, "Discount"},
                                                            {AddTaxRate, "Numeric1"},
                                                            {AddTax, "AdditionalTax"},
                                                            {Carriage, "Carriage"},
                                                            {Received, "Received"}};
    // Once setUpAmountBoxes has run, each box whose text changes triggers the totals callback,
    // which then sees the later boxes still holding their former figures. Only the last change
    // sees all the loaded amounts. An empty column loads as zero.
    for (const auto &[amount, column] : amounts)
        amount->setText(
            Formats::format(header.value(QString::fromLatin1(column)).toDouble(), LoadedFormat));
}

InvoiceAmountsTyped TradingControls::typedAmounts() const
{
    // Reads the boxes without changing them; settleTypedBoxes is the one that rewrites text that
    // is no number.
    InvoiceAmountsTyped typed;
    typed.addTaxRate = Formats::parseNumber(AddTaxRate->text());
    typed.addTax = Formats::parseNumber(AddTax->text());
    typed.discount = Formats::parseNumber(Discount->text());
    typed.carriage = Formats::parseNumber(Carriage->text());
    typed.received = Formats::parseNumber(Received->text());
    return typed;
}

void TradingControls::settleTypedBoxes()
{
    if (!Formats::number(AddTaxRate->text()))
        AddTaxRate->setText(QStringLiteral("0"));
    // Only text that is no number is replaced, so valid figures keep the way they were typed. A
    // replacement counts as a change and recomputes the totals.
    for (QLineEdit *amount : {AddTax, Discount, Carriage, Received}) {
        if (!Formats::number(amount->text()))
            amount->setText(QStringLiteral("0.00"));
    }
}

void TradingControls::showTotal(QLineEdit *box, double value)
{
    // The comparison is made on formatted text, so a move from 10.001 to 10.004 stays "10.00" and
    // writes nothing. This also ends the loop in which a written amount triggers a recalculation
    // that writes it again.
    const QString text = Formats::format(value, TotalsFormat);
    if (box->text() != text)
        box->setText(text);
}

void TradingControls::readPartyValues(const DocumentWindow &window,
                                      PartyDocumentValues &values) const
{
    // A new document has no key yet, so tranNo keeps the value the caller's structure came with.
    if (!window.NewRec)
        values.tranNo = window.loadedTranNo();
    values.docNo = DocumentChecks::documentNumber(window.DocNo->text());
    values.date = window.TrDate->date();
    values.terms = Terms->text();
    values.address = PartyAddress->toPlainText();
    values.telephone = PartyTel->text();
    values.gstNo = PartyGST->text();
    values.ntn = PartyNTN->text();
    values.remarks = window.Desc->text();
    values.empId = window.chosenEmployee();
    values.cancel = window.CancelOption->isChecked();
}

void TradingControls::saveDefaultText(QWidget *window, const Connection &db, int companyId,
                                      const QString &column, const QPlainTextEdit *box)
{
    QString error;
    // The text is stored as it stands, and an empty box is passed on as an empty text. Success is
    // silent.
    if (!saveCompanyText(db, companyId, column, box->toPlainText(), &error))
        Messages::critical(window, error, QStringLiteral("Cannot Save"));
}

void TradingControls::readTradingValues(const DocumentWindow &window, TradingValues &values) const
{
    readPartyValues(window, values);
    // Without a selected location the data is empty and reads as 0.
    values.locationId = LocationList->currentData().toInt();
    values.typed = typedAmounts();
    values.posted = window.PostOpt->isChecked();
}

void TradingControls::readPrintedValues(const DocumentWindow &window,
                                        TradingPrintParts::Document &document) const
{
    document.docNo = window.DocNo->text();
    document.date = window.TrDate->date();
    document.terms = Terms->text();
    document.partyName = PartyNameTxt->text();
    document.address = PartyAddress->toPlainText();
    document.telephone = PartyTel->text();
    document.gstNo = PartyGST->text();
    document.d1 = D1->text();
    document.d1Date = D1Dt->text();
    document.d2 = D2->text();
    document.d2Date = D2Dt->text();
    document.amountInWords = AmtWords->text();
    document.cancelled = window.CancelOption->isChecked();
    // The rate is passed on as the text on screen, while the amounts below are parsed back from
    // their boxes and so carry the figures as displayed, not the unrounded ones behind them. The
    // totals must therefore be up to date before this is called.
    document.addTaxRate = AddTaxRate->text();
    document.addTax = Formats::parseNumber(AddTax->text());
    document.carriage = Formats::parseNumber(Carriage->text());
    document.netTotal = Formats::parseNumber(NetTotal->text());
    document.heading = PrintOuts::heading();
}

void TradingControls::showTotals(const InvoiceTotals &totals, bool cashParty,
                                 const QString &currencyName)
{
    showTotal(GrTot, totals.lines.grossAmt);
    showTotal(Disc, totals.lines.discAmt);
    showTotal(TExc, totals.lines.itemValue);
    showTotal(GST, totals.lines.tax1Amt);
    showTotal(TInc, totals.lines.totalInclTax);
    // With a rate of 0 the advance tax is the operator's own entry and must not be overwritten.
    if (totals.addTaxRate > 0)
        showTotal(AddTax, totals.addTax);
    showTotal(NetTotal, totals.netTotal);
    AmtWords->setText(shownWords(currencyName, totals.netTotal));
    // NetTotal has to be written first, since its text is copied. Setting Received triggers the
    // totals callback; when that leads back here, the two texts are already equal and the copying
    // stops.
    if (cashParty && Received->text() != NetTotal->text())
        Received->setText(NetTotal->text());
    showTotal(Balance, totals.balance);
}

void TradingControls::amountBoxEvent(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return;
    if ((edit == AddTaxRate || edit == AddTax || edit == Discount || edit == Received)
        && event->type() == QEvent::FocusIn) {
        // The selection is put off until the current event is done, because a mouse click that
        // gives the focus goes on to place the cursor and would undo a selection made now. With
        // edit as the context, the call is dropped if the box is deleted first.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (edit == Carriage && event->type() == QEvent::FocusIn) {
        // On entry the carriage is rewritten as a plain number with two decimals, without
        // parentheses, ready for editing.
        Carriage->setText(
            Formats::format(Formats::parseNumber(Carriage->text()), QStringLiteral("#0.00")));
        QTimer::singleShot(0, Carriage, &QLineEdit::selectAll);
    } else if ((edit == AddTax || edit == Discount || edit == Received)
               && event->type() == QEvent::FocusOut) {
        // On leaving, the entry takes on the look of the totals. The rate is not part of this, so
        // it stays as typed.
        edit->setText(Formats::format(Formats::parseNumber(edit->text()), TotalsFormat));
    } else if (edit == AddTaxRate && event->type() == QEvent::KeyRelease) {
        // Deleting the last digit puts a 0 back at once, so the product below always starts from a
        // number.
        if (!Formats::number(AddTaxRate->text()))
            AddTaxRate->setText(QStringLiteral("0"));
        // The tax is taken on the total including tax as its box shows it: a rate of 2 on 1500.00
        // gives 2 * 1500 / 100 = 30.00. TInc is filled even where it is hidden, so this works in
        // both layouts. A rate of 0 sets the amount to zero, ready for typing.
        AddTax->setText(Formats::format(Formats::parseNumber(AddTaxRate->text())
                                            * Formats::parseNumber(TInc->text()) / 100.0,
                                        TotalsFormat));
    }
}

} // namespace meridex
