/*
 * Builds and runs the window of a document that is never posted by hand, with a Setup copied at
 * construction deciding which optional controls exist. Those left out stay null, so the code that
 * clears and fills the header tests them first. The constructor builds header, grid, totals and
 * buttons once; after that clearKindHeader empties the header for a new document and
 * fillKindHeader loads a stored one. DocumentTotals works out the totals afresh from the grid's
 * lines, and readShownValues gathers the same lines together with the party's boxes.
 */
#include "documents/common/orderwindow.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/documentsearch.h"
#include "documents/common/lineamounts.h"
#include "documents/common/linegrid.h"
#include "documents/common/tradingdocument.h"
#include "domain/documentchecks.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

#include <memory>

namespace meridex {

using namespace TradingWindowParts;

// The build order matters: the totals are placed under grid columns and look them up through Grid
// and SubTran, so buildGrid has to run before buildOrderTotals. The pick list is likewise taken
// from the finished grid.
OrderWindow::OrderWindow(const Setup &setup, QWidget *parent)
    : TradingWindow(setup.descriptor, setup.trading, parent), mOrderSetup(setup)
{
    buildOrderHeader();
    buildGrid();
    // Runs over every column up to and including PackingCol, so a column missing from shownColumns
    // is hidden, not removed, and column numbers stay the same for all kinds.
    for (int column = 0; column <= PackingCol; ++column)
        Grid->setColumnHidden(column, !setup.shownColumns.contains(column));
    ItemCodeList = Grid->pickList();
    if (setup.itemPanelShown)
        TradingControls::buildItemPanels(this, connection(), setup.trading.itemPanel);
    else
        TradingControls::buildSerialPanel(this);
    buildOrderTotals();
    buildOrderButtons();
    resize(sizeFromTwips(14880, 9525));
}

OrderWindow::~OrderWindow() = default;

void OrderWindow::buildOrderHeader()
{
    Label2 = new QLabel(setup().heading, this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);
    placeDocumentHeader(this, setup().highlightNumber);
    hideHeaderCaptions();

    caption(this, QStringLiteral("Serial No"), 120, 690, 1100);
    caption(this, QStringLiteral("Date"), 120, 1080, 1100);
    // One row apart from the first reference down: the reference line when the kind has one,
    // its date text, the terms of payment and the employee.
    int top = 1470;
    // Without a reference caption D1 is not created and the rows below move up by one: the date
    // text stands at 1470 instead of 1830, the terms at 1830 instead of 2190.
    if (!mOrderSetup.referenceCaption.isEmpty()) {
        caption(this, mOrderSetup.referenceCaption, 120, top + 30, 1600);
        D1 = box(this, 1800, top, 4400, 250);
        selectAllOnFocus(D1);
        top += 360;
    }
    caption(this, mOrderSetup.referenceDateCaption, 120, top + 30, 1600);
    D1Dt = dateBox(this, 1800, top, mOrderSetup.referenceDateWidth);
    D1Dt->edit()->setMaxLength(250);
    top += 360;
    caption(this, QStringLiteral("Terms of Payment"), 120, top + 30, 1600);
    Terms = box(this, 1800, top, 4400, 250);
    selectAllOnFocus(Terms);
    top += 360;
    caption(this, QStringLiteral("Employee Reference"), 120, top + 30, 1600);
    placeTwips(EmpList, 1800, top, 3000, 315);

    // Level with the heading and down from it, clear of the reference boxes below; the POSTED
    // stamp, whose place it takes, stands right of those boxes, short of the party's frame.
    placeTwips(PostPic, 6800, 1900, 960, 960);
    ConvLbl = caption(this, QStringLiteral("Converted To:"), 4900, 150, 1300);
    // At most three captions are used, at 420, 680 and 940. With fewer, the remaining label
    // pointers stay null and convertedLabels() skips them.
    QLabel **labels[] = {&ConvLbl1, &ConvLbl2, &ConvLbl3};
    for (int i = 0; i < mOrderSetup.convertedCaptions.size() && i < 3; ++i)
        *labels[i] = caption(this, mOrderSetup.convertedCaptions.at(i), 4900, 420 + 260 * i, 3100);

    buildPartyPanel(this, setup().partyCaption, mOrderSetup.registrationShown);
    if (mOrderSetup.contactShown) {
        caption(this, QStringLiteral("Contact Person"), 8280, 2580, 1080);
        PartyContact = box(this, 9360, 2550, 14640 - 9360);
        selectAllOnFocus(PartyContact);
    }
    buildPartyEntry(this, connection());
    // From here on any change of the code's text, typed or set by the program, runs partyChanged.
    // clearKindHeader and fillKindHeader both have to allow for that.
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &OrderWindow::partyChanged);
}

void OrderWindow::buildOrderTotals()
{
    const int top = 7230;
    QLabel *totalsCaption = caption(this, QStringLiteral("Totals "), 6400, top + 30, 800);
    totalsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totalsCaption, SubTran->columnOf(QStringLiteral("Rate")));
    // Creates the boxes this kind shows and stores each in the member its ShownTotal names. This
    // has to come before the next loop, which takes a null member to mean that the box is not
    // shown.
    for (const ShownTotal &shown : std::as_const(mOrderSetup.shownTotals)) {
        this->*shown.box = lockedBox(this, shown.left, top, shown.width);
        underColumns->add(this->*shown.box, SubTran->columnOf(shown.column));
    }
    // DocumentTotals writes to all five boxes without testing them, so those the Setup does not
    // show are still created, but hidden.
    for (QLineEdit *TradingControls::*hidden :
         {&TradingControls::GrTot, &TradingControls::Disc, &TradingControls::TExc,
          &TradingControls::GST, &TradingControls::TInc}) {
        if (!(this->*hidden))
            this->*hidden = lockedBox(this, 0, top, 100, false);
    }
    SED = lockedBox(this, 0, top, 100, false);

    caption(this, QStringLiteral("Amount in Words:"), 120, top + 450, 1600);
    AmtWords = caption(this, {}, 1800, top + 450, 12900);
    caption(this, QStringLiteral("Remarks"), 120, top + 810, 1600);
    placeTwips(Desc, 1800, top + 780, 4400, 315);
    if (!mOrderSetup.conditionsColumn.isEmpty()) {
        caption(this, mOrderSetup.conditionsCaption, 6400, top + 810, 1500);
        Conditions = new QPlainTextEdit(this);
        // Tab leaves the text area for the next control instead of inserting a tab character.
        Conditions->setTabChangesFocus(true);
        selectAllOnFocus(Conditions);
        placeTwips(Conditions, 7980, top + 780, 4200, 700);
        TermsDef = new QPushButton(mOrderSetup.conditionsButton, this);
        placeTwips(TermsDef, 12240, top + 780, 2520, 345);
        connect(TermsDef, &QPushButton::clicked, this, &OrderWindow::setAsDefault);
    }
}

void OrderWindow::buildOrderButtons()
{
    QList<QPushButton *> convertButtons;
    // Each conversion names the member that holds its button. The button and its timer are kept as
    // a pair, so conversionTimer() can later find the timer from the button alone.
    for (const Conversion &conversion : std::as_const(mOrderSetup.conversions)) {
        QTimer *timer = nullptr;
        addConversion(conversion.target, this->*conversion.button, timer);
        convertButtons.append(this->*conversion.button);
        mConversionTimers.append({this->*conversion.button, timer});
    }
    QList<QPushButton *> afterRetrieve;
    if (!mOrderSetup.settingsWindow.isEmpty()) {
        SetBttn = new QPushButton(QStringLiteral("Print Settings"), this);
        afterRetrieve.append(SetBttn);
        connect(SetBttn, &QPushButton::clicked, this, &OrderWindow::openPrintSettings);
    }
    buildButtons(convertButtons, afterRetrieve);
    // A document that never posts has no Post button and no voucher.
    PostBttn->hide();
    PrintBill[1]->hide();
    const QList<QPushButton *> row =
        QList<QPushButton *>{CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn} + convertButtons
        + QList<QPushButton *>{EditBttn, RetBttn} + afterRetrieve
        + QList<QPushButton *>{PrintBill[0]};
    // The Convert buttons and RetBttn are given 1500, every other button 1000.
    placeCommandRow(row, 120, 9005, 40, [&](const QPushButton *button) {
        return convertButtons.contains(button) || button == RetBttn ? 1500 : 1000;
    });
}

// Compares pointers, and gives null for a button that is not one of this window's conversions, so
// a caller has to expect null.
QTimer *OrderWindow::conversionTimer(const QPushButton *button) const
{
    for (const auto &[convert, timer] : mConversionTimers) {
        if (convert == button)
            return timer;
    }
    return nullptr;
}

QList<QLabel *> OrderWindow::convertedLabels() const
{
    QList<QLabel *> labels;
    for (QLabel *label : {ConvLbl1, ConvLbl2, ConvLbl3}) {
        if (label)
            labels << label;
    }
    return labels;
}

// ---- The document as values ----

void OrderWindow::readShownValues(PartyDocumentValues &v, QString &partyCode,
                                  QString &partyName) const
{
    readPartyValues(*this, v);
    partyCode = PartyCodeTxt->text();
    partyName = PartyNameTxt->text();
    v.address = PartyAddress->toPlainText();
    v.telephone = PartyTel->text();
    v.gstNo = PartyGST->text();
    v.ntn = PartyNTN->text();
    v.locationId = session().SLocation;
    // The lines are appended, not assigned: values that already hold lines would keep them and
    // gain the grid's as well, so pass in a structure without lines.
    v.lines += gridLines(SubTran, direction());
}

// Both readShownValues and DocumentTotals read the grid with this direction, which keeps the
// totals on screen in step with the lines handed on.
StockDirection OrderWindow::direction() const
{
    return setup().side == TradeSide::Purchase ? StockDirection::In : StockDirection::Out;
}

void OrderWindow::DocumentTotals()
{
    const LineTotals totals = sumLines(lineAmounts(gridLines(SubTran, direction())));
    const std::pair<QLineEdit * TradingControls::*, double LineTotals::*> kept[] = {
        {&TradingControls::GrTot, &LineTotals::grossAmt},
        {&TradingControls::Disc, &LineTotals::discAmt},
        {&TradingControls::TExc, &LineTotals::itemValue},
        {&TradingControls::GST, &LineTotals::tax1Amt},
        {&TradingControls::TInc, &LineTotals::totalInclTax}};
    // Each box has a usual total, but a ShownTotal for the same box replaces it. If a Setup pairs
    // TInc with grossAmt, for example, TInc shows the gross amount instead of the total including
    // tax. Only these five boxes are filled here, so a ShownTotal has to name one of them.
    for (const auto &[box, value] : kept) {
        double LineTotals::*shownValue = value;
        for (const ShownTotal &total : std::as_const(mOrderSetup.shownTotals)) {
            if (total.box == box)
                shownValue = total.value;
        }
        showTotal(this->*box, totals.*shownValue);
    }
    showTotal(SED, totals.tax2Amt);
    const double worded = mOrderSetup.wordsOfTotalInclTax ? totals.totalInclTax : totals.grossAmt;
    AmtWords->setText(shownWords(session().CurrencyName, worded));
}

// ---- New and loaded documents ----

void OrderWindow::clearKindHeader()
{
    if (D1)
        D1->setText(mOrderSetup.referenceDefault);
    D1Dt->clear();
    PartyCodeTxt->clear();
    // Called directly because clearing a box that is already empty emits no textChanged, and the
    // party's details would then stay as they were.
    partyChanged(); // an empty code clears the party
    for (QLabel *label : convertedLabels())
        label->clear();
    ConvLbl->hide();
    if (Conditions) {
        showCompanyDefault(Conditions, mOrderSetup.conditionsColumn,
                           QStringLiteral("The default terms and conditions"));
    }
}

void OrderWindow::afterNewDocument()
{
    PostOpt->setChecked(false); // the document is stored posted; it has no posting on screen
}

void OrderWindow::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const QString &column) { return header.value(column).toString(); };
    // The party's code fills its details from the account first; the stored ones follow.
    const qint64 party = header.value(QStringLiteral("PartyCode")).toLongLong();
    // Setting the text runs partyChanged at once, before the lines below. Were the code set after
    // them, the account's present details would replace the ones stored with the document. A
    // missing or zero party code leaves the box empty rather than showing 0.
    PartyCodeTxt->setText(party ? QString::number(party) : QString());
    if (D1)
        D1->setText(text(QStringLiteral("D1")));
    D1Dt->setText(text(QStringLiteral("D1Date")));
    PartyNameTxt->setText(text(QStringLiteral("Text1")));
    PartyAddress->setPlainText(text(QStringLiteral("Text2")));
    PartyTel->setText(text(QStringLiteral("Text3")));
    PartyGST->setText(text(QStringLiteral("Text4")));
    PartyNTN->setText(text(QStringLiteral("Text5")));
    if (PartyContact)
        PartyContact->setText(text(QStringLiteral("Text6")));
    Terms->setText(text(QStringLiteral("Nature")));
    showEmployee(header.value(QStringLiteral("EmpID")).toLongLong());
    if (Conditions)
        Conditions->setPlainText(text(QStringLiteral("Text8")));
    bool converted = false;
    // The labels take Text9, Text10 and Text11 in turn, as many as exist. One text that is not
    // empty is enough to show the "Converted To:" caption.
    int column = 9;
    for (QLabel *label : convertedLabels()) {
        label->setText(text(QStringLiteral("Text") + QString::number(column++)));
        converted = converted || !label->text().isEmpty();
    }
    ConvLbl->setVisible(converted);
    PostOpt->setChecked(false);
}

QWidget *OrderWindow::boxNamedBy(const QString &refusal) const
{
    // The refusal is matched by its full text, so referenceRefusal has to equal the check's
    // message exactly. The test for an empty setting keeps an empty refusal from matching a kind
    // that names none.
    if (D1 && !mOrderSetup.referenceRefusal.isEmpty() && refusal == mOrderSetup.referenceRefusal)
        return D1;
    return DocumentWindow::boxNamedBy(refusal);
}

// Reached only from TermsDef, which is created together with Conditions, so the box and its column
// name are both there.
void OrderWindow::setAsDefault()
{
    saveDefaultText(this, connection(), session().CompanyID, mOrderSetup.conditionsColumn,
                    Conditions);
}

void OrderWindow::openPrintSettings()
{
    // The settings window is looked up by name first, so a kind whose window is not registered
    // gets its own message instead of an attempt to open it.
    if (!WindowRegistry::contains(mOrderSetup.settingsWindow)) {
        Messages::inform(this, mOrderSetup.settingsMissing, QStringLiteral("Print Settings"));
        return;
    }
    parentWindow()->openWindow(mOrderSetup.settingsWindow, WindowKind::Modal);
}

void OrderWindow::find()
{
    // A Setup may leave the search out; calling an empty std::function would throw, so Find then
    // does nothing.
    if (!mOrderSetup.search)
        return;
    // The factory hands over ownership. The dialog is deleted as soon as exec() returns, instead
    // of staying until its parent window is destroyed.
    std::unique_ptr<DocumentSearch> search(mOrderSetup.search(this, this));
    search->exec();
}

} // namespace meridex
