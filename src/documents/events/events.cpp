/*
 * Runs the diary window in which one dated contact with a party is entered, edited, browsed and
 * deleted. The constructor builds the controls and then loads; after that the hooks of
 * DocumentWindow carry the data: fillKindHeader and clearKindHeader write the boxes, values()
 * reads them back, and the check, save and delete hooks pass the work to FollowUpEvent, which
 * holds the rules and the SQL. The party's look-up reports to partyChanged, which fills the boxes
 * that depend on the code. checkDocument changes how partyChanged fills them through the flag
 * mNamingLate.
 */
#include "documents/events/events.h"

#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/events/findevents.h"
#include "documents/events/followupevent.h"
#include "domain/documentchecks.h"
#include "domain/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowregistry.h"
#include "reportframe/codelookup.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace meridex {

namespace {

// Positions and sizes are in twips, 1440 to the inch, counted from the window's top left corner.
constexpr int Left = 120;
constexpr int BoxLeft = 1260;
constexpr int FrameTop = 1020;
constexpr int TypeTop = 2700;
constexpr int RemarksTop = 3120;
constexpr int RemarksHeight = 780; // three lines
// The foot of the window follows the remarks box: 3120 + 780 + 120 puts the buttons at 4020, and
// 4020 + 390 + 180 makes the window 4590 high. A taller remarks box moves both.
constexpr int CommandTop = RemarksTop + RemarksHeight + 120;
constexpr int WindowWidthTwips = 9840;
constexpr int WindowHeightTwips = CommandTop + 390 + 180;

using TradingWindowParts::box;

// A caption a little below top, as the boxes beside it stand.
QLabel *caption(QWidget *window, const QString &text, int left, int top, int width)
{
    // A caption asked for at 630 stands at 660, so callers pass the same top for a caption and its
    // box.
    return TradingWindowParts::caption(window, text, left, top + 30, width);
}

} // namespace

Events::Events(QWidget *parent)
    : DocumentWindow(
        [] {
            DocumentDescriptor descriptor;
            descriptor.kind = DocKind::FollowUpEvent;
            descriptor.caption = QStringLiteral("Customer Follow Ups");
            // FollowUpEvent::check gives its steps the same series. Change both together, or a
            // number would be tested in another range than the one it is taken from.
            descriptor.series = NumberSeries::AllYears;
            descriptor.windowRight = Rights::CustomerFollowUp;
            descriptor.viewRight = Rights::BrowseCustomerFollowUp;
            // An event writes no ledger entry: the question names the follow up alone.
            descriptor.deleteQuestion =
                QStringLiteral("Are you sure, you want to delete this follow up, Serial No. %1?");
            return descriptor;
        }(),
        parent)
{
    // The order matters: the hooks use Party's boxes, EventList and Desc without a null test, so
    // the controls must exist before load. The call stands here because virtual calls made in the
    // base constructor would not reach this class's overrides.
    buildHeader();
    buildButtons();
    resize(sizeFromTwips(WindowWidthTwips, WindowHeightTwips));
    load();
}

Events::~Events() = default;

void Events::buildHeader()
{
    // The controls made with the window as parent are deleted by Qt along with it; the member
    // pointers do not own them.
    Label2 = new QLabel(QStringLiteral("CUSTOMER FOLLOW UPS"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, Left, 90, 7000, 420);

    // An event is posted by itself and never cancelled: no marks, no Post button.
    hideHeaderCaptions();
    for (QWidget *hidden :
         std::initializer_list<QWidget *>{CancelOption, PostOpt, PostPic, PostBttn})
        hidden->hide();
    caption(this, QStringLiteral("Serial No"), Left, 630, 1100);
    placeTwips(DocNo, BoxLeft, 630, 1200, 315);
    caption(this, QStringLiteral("Date"), 2700, 630, 600);
    placeTwips(TrDate, 3300, 630, 1500, 315);

    // The captions and boxes shown inside the frame get the window, not the frame, as parent, so
    // their positions add FrameTop. The frame is made before them and so lies beneath them.
    PartyFrame = new QGroupBox(QStringLiteral("Customer"), this);
    placeTwips(PartyFrame, Left, FrameTop, WindowWidthTwips - 2 * Left, 1560);
    caption(this, QStringLiteral("Code"), Left + 120, FrameTop + 300, 1000);
    // The party's code look-up; its name box stands past the caption "Name".
    Party = new CodeLookup(this, CodeLookup::Form::Party, BoxLeft, FrameTop + 300, 1200, 6240, 6480,
                           2400, -1, FrameTop + 660);
    PartyCodeTxt = Party->codeBox();
    PartyNameTxt = Party->nameBox();
    PartyList = Party->list();
    caption(this, QStringLiteral("Name"), 2700, FrameTop + 300, 600);
    placeTwips(PartyNameTxt, 3300, FrameTop + 300, 6240, 315);
    caption(this, QStringLiteral("Address"), Left + 120, FrameTop + 690, 1000);
    PartyAddress = box(this, BoxLeft, FrameTop + 690, 8280, 250);
    caption(this, QStringLiteral("Telephone"), Left + 120, FrameTop + 1080, 1000);
    PartyTel = box(this, BoxLeft, FrameTop + 1080, 4500, 100);
    for (QLineEdit *edit : {PartyNameTxt, PartyAddress, PartyTel})
        selectAllOnFocus(edit);

    // Connected once PartyAddress and PartyTel exist, since partyChanged writes to both.
    connect(Party, &CodeLookup::followed, this, &Events::partyChanged);

    caption(this, QStringLiteral("Event Type"), Left, TypeTop, 1100);
    EventList = new QComboBox(this);
    EventList->setEditable(true);
    // Enter does not add a typed text to the list. A new type is offered once an event that has it
    // is stored and refillEventTypes reads it back.
    EventList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(EventList, BoxLeft, TypeTop, 3300, 315);
    EventList->installEventFilter(this);
    caption(this, QStringLiteral("Acc. Manager"), 4800, TypeTop, 1200);
    placeTwips(EmpList, 6060, TypeTop, 3480, 315);

    // The remarks take several lines and keep what is pasted as plain text; the shared one-line
    // box stays hidden.
    DocumentWindow::Desc->hide();
    caption(this, QStringLiteral("Details / Remarks"), Left, RemarksTop, 1500);
    Desc = new QPlainTextEdit(this);
    Desc->setObjectName(QStringLiteral("Desc"));
    // Tab leaves the box instead of putting a tab character into the remarks.
    Desc->setTabChangesFocus(true);
    Desc->setPlaceholderText(
        QStringLiteral("(Formatted text and documents can be pasted in this section)"));
    placeTwips(Desc, BoxLeft, RemarksTop, 8280, RemarksHeight);
    // Each pair starts where the one before ended, as setTabOrder needs for one unbroken chain. A
    // control added to the chain must be linked on both sides.
    setTabOrder(TrDate, PartyCodeTxt);
    setTabOrder(PartyCodeTxt, PartyAddress);
    setTabOrder(PartyAddress, PartyTel);
    setTabOrder(PartyTel, EventList);
    setTabOrder(EventList, EmpList);
    setTabOrder(EmpList, Desc);
}

void Events::buildButtons()
{
    CA = new QPushButton(QStringLiteral("New Customer"), this);
    // The nine widths add up to 1700 + 2 x 1300 + 2 x 500 + 4 x 800 = 8500 twips, which leaves
    // 1340 of the window's 9840 for the margins and gaps.
    placeCommandRow(
        {CA, AddBttn, SaveBttn, CancelBttn, DelBttn, EditBttn, RetBttn, PrevBttn, NextBttn}, Left,
        CommandTop, 60, [this](const QPushButton *button) {
            return button == RetBttn                          ? 1700
                   : button == SaveBttn || button == CA       ? 1300
                   : button == PrevBttn || button == NextBttn ? 500
                                                              : 800;
        });
    addKindButton(CA);
    connect(CA, &QPushButton::clicked, this, [this] {
        // The right is asked for at each click, so the button can be pressed without it but opens
        // nothing.
        if (parentWindow()->checkRight(Rights::ChartOfAccounts))
            parentWindow()->openWindow(QStringLiteral("ModifyCustomers"), WindowKind::Modal);
    });
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        // The search gets this window twice: as the one that takes over the event chosen, and as
        // its parent. It lives on the stack and is gone when the click has been handled.
        FindEvents search(this, this);
        search.exec();
    });
}

// A code of the chart of accounts fills the party's boxes and its account manager; a text that
// is no code clears them. While the cached list cannot tell, the look-up names nothing (the
// name box is empty, so a save says the accounts are still being read) and the rest stays; a
// code named late, at the save, fills only the boxes left empty.
void Events::partyChanged(CodeLookup::Answer answer)
{
    if (answer == CodeLookup::Answer::Known) {
        const RecordSet account = Party->account();
        // Normally a known code overwrites the box, even with an empty text when the account has
        // none. While a save names the code late, a telephone typed by hand stays and an empty
        // address is filled.
        const auto fill = [this](QLineEdit *box, const QString &text) {
            if (!mNamingLate || box->text().isEmpty())
                box->setText(text);
        };
        fill(PartyAddress, account.value(QStringLiteral("Address")).toString());
        fill(PartyTel, account.value(QStringLiteral("Phone")).toString());
        if (!mNamingLate || EmpList->currentText().isEmpty())
            showEmployee(account.value(QStringLiteral("EmpID")).toLongLong());
    } else if (answer == CodeLookup::Answer::Unknown) {
        for (QLineEdit *edit : {PartyAddress, PartyTel})
            edit->clear();
        showEmployee(0);
        EmpList->setEditText(QString());
    }
}

// The types saved meanwhile, in any window, are offered as soon as the box is entered.
void Events::refillEventTypes()
{
    QString error;
    const std::optional<QStringList> types = FollowUpEvent::eventTypes(connection(), &error);
    // The list is read before it is cleared, so a failed read leaves the old entries and the typed
    // text in place.
    if (!types) {
        Messages::critical(this, QStringLiteral("The event types could not be read.\n") + error,
                           descriptor().caption);
        return;
    }
    // clear() empties the text too, and adding entries to an empty combo box selects the first
    // one. Putting the text back last keeps a blank type blank.
    const QString typed = EventList->currentText();
    EventList->clear();
    EventList->addItems(*types);
    EventList->setEditText(typed);
}

bool Events::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on after the refill, so that the box takes the focus as usual.
    if (watched == EventList && event->type() == QEvent::FocusIn)
        refillEventTypes();
    return DocumentWindow::eventFilter(watched, event);
}

FollowUpEvent::Values Events::values() const
{
    FollowUpEvent::Values v;
    // tranNo stays unset for a new event, so it cannot carry the key of a stored one.
    if (!NewRec)
        v.tranNo = loadedTranNo();
    v.docNo = DocumentChecks::documentNumber(DocNo->text());
    v.date = TrDate->date();
    v.partyCode = PartyCodeTxt->text();
    v.partyName = PartyNameTxt->text();
    // Without this reason, check would answer a code that cannot be told yet as if it were a wrong
    // one.
    if (v.partyName.isEmpty() && Party->answer() == CodeLookup::Answer::NotRead)
        v.partyNotRead = Party->notReadText();
    v.address = PartyAddress->text();
    v.telephone = PartyTel->text();
    v.eventType = EventList->currentText();
    v.empId = chosenEmployee();
    v.details = Desc->toPlainText();
    // The location is the session's for an edit too; fillKindHeader does not read back the stored
    // one.
    v.locationId = session().SLocation;
    return v;
}

void Events::clearKindHeader()
{
    PartyCodeTxt->clear();
    for (QLineEdit *edit : {PartyNameTxt, PartyAddress, PartyTel})
        edit->clear();
    // Only the text is emptied; clear() would drop the offered types as well.
    EventList->setEditText(QString());
    Desc->clear();
}

void Events::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    // A missing party reads as 0 and leaves the box empty instead of showing "0"; a stored 1205
    // shows as "1205".
    const qint64 party = header.value(QStringLiteral("PartyCode")).toLongLong();
    PartyCodeTxt->setText(party ? QString::number(party) : QString());
    // What the event stored replaces what the account gives now.
    PartyNameTxt->setText(text("text1"));
    PartyAddress->setText(text("text2"));
    PartyTel->setText(text("text3"));
    EventList->setEditText(text("Nature"));
    Desc->setPlainText(header.value(QStringLiteral("Desc")).toString());
    showEmployee(header.value(QStringLiteral("EmpID")).toLongLong());
}

QWidget *Events::firstHeaderField() const
{
    return PartyCodeTxt;
}

QWidget *Events::partyBox() const
{
    return PartyCodeTxt;
}

SaveCheck Events::checkDocument(const DocumentInputs &inputs)
{
    // A code typed before the accounts were read names its party now that they are; what was
    // typed beside it stays.
    if (PartyNameTxt->text().isEmpty()) {
        // The flag is up just for this call, so it covers an answer that comes before refresh
        // returns. Left up, a later change of code would keep the former party's address and
        // telephone.
        mNamingLate = true;
        Party->refresh();
        mNamingLate = false;
    }
    // values() is read after the refresh, so that a name just found reaches the check.
    return FollowUpEvent::check(connection(), values(), inputs);
}

std::optional<SavedDocument> Events::saveDocument(const SaveContext &context, QString *error)
{
    // The boxes are read anew here, so what is saved is what they hold now, not a copy kept from
    // the check.
    return FollowUpEvent::save(connection(), values(), context, error);
}

QString Events::deleteRefusal(qint64 tranNo)
{
    return FollowUpEvent::deleteRefusal(connection(), tranNo);
}

bool Events::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return FollowUpEvent::remove(connection(), tranNo, refusal, error);
}

namespace {

// Initialising this constant registers the window under its name at program start; the window
// itself is made when the registry calls the function.
const bool registeredEvents =
    WindowRegistry::add(QStringLiteral("Events"), WindowKind::Child, [] { return new Events; });

} // namespace

} // namespace meridex
