/*
 * Builds and runs the welcome window: links to common documents and reports, the figures of one
 * day, the user's notes and help topics. The constructor creates all controls at fixed twip
 * positions, then loads the notes, sets the day to today and starts a short timer, after which
 * RefreshDayFigures() fills in the figures. Later changes of the date recompute them at once,
 * while requestRefresh() goes through the timer again. Links are looked up in constant tables by
 * index and opened through Parent, which has to exist for any of them to work. mNotes stays open
 * between loading and saving, and mShownDay is the day the figures are computed for.
 */
#include "shell/navigation.h"
#include "base/clock.h"

#include "platform/report/printheading.h"
#include "platform/ui/geometry.h"
#include "platform/ui/linklabel.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "domain/dayfigures.h"
#include "domain/session.h"
#include "shell/parent.h"
#include "shell/shellqueries.h"

#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

namespace {

// The initialiser does the work: it registers a factory under the name "Navigation" during static
// initialisation, so that the window can be opened by that name. requestRefresh() and
// logoChanged() use the same string.
const bool registeredNavigation = WindowRegistry::add(
    QStringLiteral("Navigation"), WindowKind::Child, [] { return new Navigation; });

const QString NavigationTitle = QStringLiteral("Daily Report");
// Positions and sizes are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel,
// so a link of 2760 by 255 is 184 by 17 pixels. Both link groups share this left edge and size and
// differ only in top.
constexpr int LinkLeft = 360;
constexpr int LinkWidth = 2760;
constexpr int LinkHeight = 255;

// One clickable line of the left column. The index is at once the label's slot in RecordNew or
// ViewRep and the number its click reports, so it need not equal the row's position in the table.
struct Link
{
    int index;
    const char *caption;
    int right;
    const char *window;
    int top;
};

// The rows are in index order, not screen order: top decides the place, in steps of 360 twips from
// 2070 (index 4) to 5670 (index 9). Rights and window names repeat those in the main menu, so a
// change there has to be made here too.
constexpr Link NewDocumentLinks[] = {
    {0, "Purchase (Non Tax)", 57, "PurchaseBillsSimple", 2790},
    {1, "Purchase (Sales Tax)", 56, "PurchaseBills", 2430},
    {2, "Cash Payment", 68, "CashPayments", 4590},
    {3, "Outwards Gate Pass", 156, "GatePassesOut", 3510},
    {4, "Inwards Gate Pass", 152, "GatePassesIn", 2070},
    {5, "Delivery Challan", 90, "DeliveryChallans", 3150},
    {6, "Sales Tax Invoice", 94, "SaleInvoices", 3870},
    {7, "Cash Receipt", 106, "CashReceipts", 5310},
    {8, "Bank Payment", 64, "BankPayments", 4950},
    {9, "Bank Receipt", 102, "BankReceipts", 5670},
    {10, "Sale Invoice (Non Tax)", 95, "SaleInvoicesSimple", 4230},
};

// Indexes 1, 4 and 9 are not used, so position and index drift apart: the second row has index 2.
// Rows must therefore be found with findLink() and not by subscript.
constexpr Link ReportLinks[] = {
    {0, "Purchase Report", 192, "PurchaseReport", 6390},
    {2, "Vendors' Balances", 246, "VendorBalances", 6750},
    {3, "Sale Report", 212, "SaleReport", 7110},
    {5, "Customers' Balances", 244, "CustomerBalances", 7470},
    {6, "Inventory Ledgers", 232, "InventoryLedgers", 7830},
    {7, "Inventory Balances", 236, "InventoryBalances", 8190},
    {8, "Accounts' Ledgers", 240, "AccLedgers", 8550},
    {10, "Trial Balance", 248, "AccBalances", 8910},
};

struct Topic
{
    const char *caption;
    int top;
    int width;
    int height;
};

// The order is significant: Trouble_Click() turns a topic's position plus one into the help
// number, so the third topic opens help 3. Inserting a topic anywhere but at the end shifts the
// numbers of those after it.
constexpr Topic TroubleshootingTopics[] = {
    {"How can I change the date format being displayed in the software?", 5640, 5760, 255},
    {"What are the steps to be followed to start working in this software?", 6000, 5760, 495},
    {"How to move focus within controls of a form?", 6600, 5760, 255},
    {"When I try to print some report, it displays the message \"Report width is larger than the "
     "paper width.\" What should I do to correct this issue?",
     6960, 5640, 735},
    {"When I try to save a transaction, it displays the message \"Transaction date cannot be "
     "before "
     "starting date of financial year.\" or \"Transaction date cannot be after ending date of "
     "financial year.\"",
     7800, 5640, 975},
    {"How and when should I take back-up of my data?", 8880, 5760, 255},
};

// Returns null for an index the table does not hold; both click handlers then do nothing. The
// caller passes the count because the array's length is lost once it becomes a pointer.
const Link *findLink(const Link *links, int count, int index)
{
    for (int i = 0; i < count; ++i)
        if (links[i].index == index)
            return &links[i];
    return nullptr;
}

// The product banner across the top of the window: a teal band fading to white with the
// product's name on its left, after a round mark that holds the company's logo (scaled to fit)
// or, without one, the product's square.
QPixmap banner(const QSize &size, const QImage &logo)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fade(0, 0, size.width(), 0);
    fade.setColorAt(0.0, QColor(0, 96, 96));
    fade.setColorAt(0.35, QColor(200, 230, 230));
    fade.setColorAt(1.0, Qt::white);
    painter.fillRect(picture.rect(), fade);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    const int mark = size.height() - 24;
    painter.drawEllipse(QRect(12, 12, mark, mark));
    if (logo.isNull()) {
        painter.setBrush(QColor(0, 96, 96));
        painter.drawRect(QRect(12 + mark / 4, 12 + mark / 4, mark / 2, mark / 2));
    } else {
        // The largest square within the circle, less a margin.
        const int side = mark * 2 / 3;
        // With a mark of 68 the side is 45, since integer division drops the remainder, and the
        // square starts at 12 + 11 = 23. Two thirds stays below the 0.707 of the diameter at which
        // the corners would touch the circle.
        const QRect room(12 + (mark - side) / 2, 12 + (mark - side) / 2, side, side);
        const QImage scaled =
            logo.scaled(room.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Keeping the aspect ratio can leave one side shorter than the square, so the rest is
        // split evenly. A logo of 90 by 30 becomes 45 by 15 and is moved down by 15.
        painter.drawImage(room.topLeft()
                              + QPoint((side - scaled.width()) / 2, (side - scaled.height()) / 2),
                          scaled);
    }
    // Text is drawn with the pen, which was switched off for the shapes above; without a new one
    // the name would not appear. It is kept to the upper half of the band, because the company
    // labels lie over the lower half.
    painter.setPen(QColor(0, 64, 64));
    painter.setFont(twipsFont(QStringLiteral("Arial"), 20, true, false));
    painter.drawText(QRect(24 + mark, 4, size.width() / 2, size.height() / 2),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Meridex"));
    return picture;
}

QString linkStyle()
{
    return QStringLiteral(
        "QLabel { color: #008080; background: #eef6f6; border: 1px solid #cfe3e3; }");
}

} // namespace

// The order matters: the builders create the controls that the loading part at the end writes to,
// and the timer has to exist before anything can call RefreshDayFigures(), which stops it.
Navigation::Navigation()
{
    Q_UNUSED(registeredNavigation);
    setWindowTitle(QStringLiteral("Welcome"));
    // No maximize button; the main window opens it in the top left corner of its client area.
    setWindowFlags(Qt::Widget | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setBackground(this, Qt::white);
    resize(sizeFromTwips(13920, 9525));

    // Frames first, so that they lie behind the controls placed over them.
    frame(240, 1680, 3015, 7575);
    frame(3480, 1680, 3855, 735);
    frame(3480, 2640, 3855, 5415);
    frame(3480, 8280, 3855, 975);
    frame(7560, 1680, 6135, 3135);
    frame(7560, 5040, 6135, 4215);

    buildTopStrip();
    buildLinks();
    buildFigures();
    buildNotes();
    buildTroubleshooting();

    // Single-shot with a delay of two seconds. Calling start() while it runs begins the wait anew,
    // so several refresh requests in quick succession end in one computation.
    TodayTimer = new QTimer(this);
    TodayTimer->setSingleShot(true);
    TodayTimer->setInterval(2000);
    connect(TodayTimer, &QTimer::timeout, this, &Navigation::RefreshDayFigures);

    // Loading.
    const Session &session = SignedIn::session();
    const QDate today = Clock::today();
    // Without a main window the title stays "Welcome" and the company label keeps its placeholder
    // text.
    if (Parent::instance()) {
        setWindowTitle(QStringLiteral("Welcome ") + session.UName);
        showCompanyName();
    }
    DtLbl->setText(today.toString(QStringLiteral("MMMM dd, yyyy")));
    // The result is ignored on purpose of the call here: a failure has already been reported by
    // openNotes(), and the rest of the window works without notes.
    openNotes();
    mShownDay = today;
    {
        // Setting the date would otherwise emit dateChanged and compute the figures during
        // construction. As the handler is silenced, mShownDay has to be set by hand just before.
        const QSignalBlocker quiet(PositionDt);
        PositionDt->setDate(today);
    }
    TodayTimer->start();
}

// Covers a window that is destroyed without a close event. After a normal close mNotes is closed a
// second time here.
Navigation::~Navigation()
{
    unload();
}

// Paints the banner at the current size of Image1, so the label must have been placed first;
// buildTopStrip() keeps that order. The logo is looked up from the current directory and the
// signed-in company.
void Navigation::showLogo()
{
    Image1->setPixmap(
        banner(Image1->size(), companyLogo(QDir::currentPath(), SignedIn::session().CompanyID)));
}

void Navigation::showCompanyName()
{
    CoTxt->setText(SignedIn::session().BizName);
}

// Repaints the banner of the open window, if there is one. The cast gives null for a missing child
// window as well as for one of another type, so one test covers both.
void Navigation::logoChanged()
{
    Parent *main = Parent::instance();
    if (!main)
        return;
    if (auto *open = qobject_cast<Navigation *>(main->childWindow(QStringLiteral("Navigation"))))
        open->showLogo();
}

// Restarts the timer of an open window or opens a new one. The check for a closing main window
// keeps a late request from opening this window again during shutdown.
void Navigation::requestRefresh()
{
    Parent *main = Parent::instance();
    if (!main || main->isClosing())
        return;
    if (auto *open = qobject_cast<Navigation *>(main->childWindow(QStringLiteral("Navigation")))) {
        open->TodayTimer->start();
        return;
    }
    // Loading starts the timer itself.
    main->openWindow(QStringLiteral("Navigation"), WindowKind::Child);
}

// Every control here is created with this window as its parent, so Qt deletes it together with the
// window and none may be deleted separately.
QFrame *Navigation::frame(int left, int top, int width, int height)
{
    auto *box = new QFrame(this);
    box->setFrameShape(QFrame::Box);
    box->setStyleSheet(QStringLiteral("QFrame { color: #b0c8c8; }"));
    placeTwips(box, left, top, width, height);
    return box;
}

QLabel *Navigation::heading(const QString &text, int left, int top, int width, int height)
{
    auto *label = new QLabel(text, this);
    label->setFont(twipsFont(QStringLiteral("MS Sans Serif"), 8, true));
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background: #2f7f7f; }"));
    placeTwips(label, left, top, width, height);
    return label;
}

// Image1 comes first because later siblings are stacked above earlier ones, and the labels have to
// lie on the banner.
void Navigation::buildTopStrip()
{
    Image1 = new QLabel(this);
    placeTwips(Image1, 0, 0, 13950, 1380);
    showLogo();

    // A dark grey: the band behind it is a middle teal there, on which a lighter grey is lost.
    BizNameLbl = new QLabel(QStringLiteral("Business Name"), this);
    BizNameLbl->setFont(twipsFont(QStringLiteral("MS Sans Serif"), 8, false, true));
    BizNameLbl->setStyleSheet(QStringLiteral("QLabel { color: #202020; }"));
    placeTwips(BizNameLbl, 1680, 720, 3015, 255);

    CoTxt = new QLabel(QStringLiteral("My Company"), this);
    CoTxt->setFont(twipsFont(QStringLiteral("MS Sans Serif"), 14.25, true, true));
    CoTxt->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
    placeTwips(CoTxt, 1680, 960, 10575, 375);

    DtLbl = new QLabel(QStringLiteral("Date"), this);
    DtLbl->setFont(twipsFont(QStringLiteral("MS Sans Serif"), 8, true));
    DtLbl->setStyleSheet(QStringLiteral("QLabel { color: grey; }"));
    DtLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(DtLbl, 9240, 1380, 4455, 255);
}

void Navigation::buildLinks()
{
    const QFont linkFont = twipsFont(QStringLiteral("MS Sans Serif"), 9, true);
    auto makeLink = [&](const Link &link) {
        auto *label = new LinkLabel(QString::fromUtf8(link.caption), link.index, this);
        label->setFont(linkFont);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(linkStyle());
        placeTwips(label, LinkLeft, link.top, LinkWidth, LinkHeight);
        return label;
    };

    Label6 = heading(QStringLiteral("Record New ..."), 360, 1740, 2775);
    // fill() with a size also resizes the list, giving 11 null slots to assign by index. A new
    // link with index 11 needs a larger number here.
    RecordNew.fill(nullptr, 11);
    for (const Link &link : NewDocumentLinks) {
        RecordNew[link.index] = makeLink(link);
        connect(RecordNew[link.index], &LinkLabel::clicked, this, &Navigation::RecordNew_Click);
    }
    Label7 = heading(QStringLiteral("View ..."), 360, 6060, 2775);
    // Slots 1, 4 and 9 stay null, as ReportLinks has no such index; code that walks this list has
    // to test each pointer.
    ViewRep.fill(nullptr, 11);
    for (const Link &link : ReportLinks) {
        ViewRep[link.index] = makeLink(link);
        connect(ViewRep[link.index], &LinkLabel::clicked, this, &Navigation::ViewRep_Click);
    }

    Label2 = heading(QStringLiteral("Search Item"), 3600, 1740, 3615);
    SearchBox = new QLineEdit(this);
    SearchBox->setMaxLength(250);
    placeTwips(SearchBox, 3600, 1995, 3615, 360);
    connect(SearchBox, &QLineEdit::returnPressed, this, &Navigation::SearchBox_Enter);
}

void Navigation::buildFigures()
{
    DateLbl = heading(QStringLiteral(" Daily Report"), 3600, 2760, 3615, 300);
    PrevBttn = new QPushButton(QStringLiteral("<<"), this);
    placeTwips(PrevBttn, 5040, 2760, 375, 300);
    PositionDt = new QDateEdit(this);
    PositionDt->setCalendarPopup(true);
    PositionDt->setDateRange(Clock::earliestDate(), Clock::latestDate());
    placeTwips(PositionDt, 5400, 2760, 1455, 330);
    NextBttn = new QPushButton(QStringLiteral(">>"), this);
    placeTwips(NextBttn, 6840, 2760, 375, 300);
    connect(PrevBttn, &QPushButton::clicked, this, &Navigation::PrevBttn_Click);
    connect(NextBttn, &QPushButton::clicked, this, &Navigation::NextBttn_Click);
    // Changes by typing, by the calendar and by the two arrow buttons all end up here. The day is
    // stored before the refresh, because RefreshDayFigures() reads mShownDay and not the picker.
    connect(PositionDt, &QDateEdit::dateChanged, this, [this](const QDate &day) {
        mShownDay = day;
        RefreshDayFigures();
    });

    const QFont captionFont = twipsFont(QStringLiteral("MS Sans Serif"), 8);
    const QFont groupFont = twipsFont(QStringLiteral("MS Sans Serif"), 8, true, true);
    // Appends each label to Label4 in the order of creation: "Sales" at 0, "Cash & Banks" at 1,
    // its four rows at 2 to 5, and so on.
    auto caption = [&](const QString &text, int top, bool group) {
        auto *label = new QLabel(text, this);
        label->setFont(group ? groupFont : captionFont);
        placeTwips(label, group ? 3615 : 3600, top, 1695, 255);
        Label4.append(label);
    };
    auto value = [&](int top, bool last) {
        auto *label = new QLabel(DayFigures::NothingText, this);
        label->setFont(twipsFont(QStringLiteral("MS Sans Serif"), 8, last));
        label->setStyleSheet(last ? QStringLiteral("QLabel { color: #800000; }")
                                  : QStringLiteral("QLabel { color: #404040; }"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeTwips(label, 5400, top, 1800, 255);
        return label;
    };

    caption(QStringLiteral("Sales"), 3240, true);
    SLbl = value(3240, true);

    // Holds the address of a member pointer, so that the loop below can create the label and store
    // it in the right member, for instance C1Lbl.
    struct Row
    {
        const char *caption;
        int top;
        QLabel **label;
    };
    // Must not be made static: it holds addresses inside this object, and a static table would
    // keep those of the first window created.
    const struct
    {
        const char *caption;
        int top;
        Row rows[4];
    } groups[] = {
        {"Cash & Banks",
         3720,
         {{"Opening Balance", 3960, &C1Lbl},
          {"Receipts", 4200, &C2Lbl},
          {"Payments", 4440, &C3Lbl},
          {"Current Balance", 4680, &C4Lbl}}},
        {"Receivables / Customers",
         5160,
         {{"Opening Balance", 5400, &D1Lbl},
          {"Sales (Debits)", 5640, &D2Lbl},
          {"Receipts (Credits)", 5880, &D3Lbl},
          {"Current Balance", 6120, &D4Lbl}}},
        {"Payables / Vendors",
         6600,
         {{"Opening Balance", 6840, &V1Lbl},
          {"Purchases (Credits)", 7080, &V2Lbl},
          {"Payments (Debits)", 7320, &V3Lbl},
          {"Current Balance", 7560, &V4Lbl}}},
    };
    for (const auto &group : groups) {
        caption(QString::fromUtf8(group.caption), group.top, true);
        for (int i = 0; i < 4; ++i) {
            // The fourth row of each group is the resulting balance and gets the bold, dark red
            // look that the sales figure has as well.
            caption(QString::fromUtf8(group.rows[i].caption), group.rows[i].top, false);
            *group.rows[i].label = value(group.rows[i].top, i == 3);
        }
    }

    Label8 = heading(QStringLiteral(" No. of Items Below Re-Order Level"), 3600, 8400, 3615);
    BelowLbl = new QLabel(QStringLiteral("0"), this);
    BelowLbl->setFont(twipsFont(QStringLiteral("MS Sans Serif"), 8, true));
    BelowLbl->setAlignment(Qt::AlignCenter);
    placeTwips(BelowLbl, 3600, 8820, 1800, 255);
    ReorderBttn = new QPushButton(QStringLiteral("Click Here to View"), this);
    placeTwips(ReorderBttn, 5520, 8820, 1695, 255);
    connect(ReorderBttn, &QPushButton::clicked, this, &Navigation::ReorderBttn_Click);
}

void Navigation::buildNotes()
{
    Label3 = heading(QStringLiteral(" My Notes"), 7680, 1800, 4455);
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    placeTwips(SaveBttn, 12120, 1800, 735, 255);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    placeTwips(CancelBttn, 12840, 1800, 735, 255);
    NotesTxt = new QPlainTextEdit(this);
    NotesTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(NotesTxt, 7800, 2280, 5655, 2295);
    connect(SaveBttn, &QPushButton::clicked, this, &Navigation::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &Navigation::CancelBttn_Click);
}

void Navigation::buildTroubleshooting()
{
    Label5 = heading(QStringLiteral(" Troubleshooting"), 7680, 5280, 5895);
    QFont linkFont = twipsFont(QStringLiteral("MS Sans Serif"), 8);
    linkFont.setUnderline(true);
    int index = 0;
    for (const Topic &topic : TroubleshootingTopics) {
        // The running index starts at 0 and is what a click on the topic hands to Trouble_Click().
        auto *link = new LinkLabel(QString::fromUtf8(topic.caption), index++, this);
        link->setFont(linkFont);
        link->setWordWrap(true);
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        link->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
        placeTwips(link, 7800, topic.top, topic.width, topic.height);
        connect(link, &LinkLabel::clicked, this, &Navigation::Trouble_Click);
        Trouble.append(link);
    }
}

void Navigation::closeEvent(QCloseEvent *event)
{
    unload();
    QWidget::closeEvent(event);
}

// Closes the notes without writing them, so text typed since the last save is not stored.
void Navigation::unload()
{
    mNotes.close();
}

// ---- Links ----

void Navigation::openLink(int right, const QString &window)
{
    Parent *main = Parent::instance();
    if (!main)
        return;
    // An administrator passes without checkRight() being called at all; for other users its answer
    // decides whether the window opens.
    if (!SignedIn::session().isAdministrator() && !main->checkRight(right))
        return;
    main->openWindow(window, WindowKind::Child);
}

void Navigation::RecordNew_Click(int index)
{
    if (const Link *link = findLink(NewDocumentLinks, int(std::size(NewDocumentLinks)), index))
        openLink(link->right, QString::fromLatin1(link->window));
}

void Navigation::ViewRep_Click(int index)
{
    if (const Link *link = findLink(ReportLinks, int(std::size(ReportLinks)), index))
        openLink(link->right, QString::fromLatin1(link->window));
}

// Uses the same right and window as "I&tems Below Re-Order Level" in the reports menu.
void Navigation::ReorderBttn_Click()
{
    openLink(188, QStringLiteral("InvBelowReorder"));
}

void Navigation::Trouble_Click(int index)
{
    Parent *main = Parent::instance();
    if (!main)
        return;
    // Set before the help window is opened, so that the number is already in place while that
    // window loads.
    main->HelpID = index + 1;
    main->openWindow(QStringLiteral("HelpForm"), WindowKind::Modal);
}

void Navigation::SearchBox_Enter()
{
    Parent *main = Parent::instance();
    if (!main || SearchBox->text().isEmpty())
        return;
    // The typed text is not passed along; it stays in SearchBox.
    main->openWindow(QStringLiteral("SearchItem"), WindowKind::Modal);
}

// ---- The shown day ----

void Navigation::moveShownDay(int days)
{
    // Day arithmetic crosses months and years: January 31 plus 1 is February 1.
    const QDate day = PositionDt->date().addDays(days);
    // The picker accepts no day outside its range: at either end the buttons do nothing.
    if (day < Clock::earliestDate() || day > Clock::latestDate())
        return;
    PositionDt->setDate(day); // its change sets the shown day and recomputes
}

void Navigation::PrevBttn_Click()
{
    moveShownDay(-1);
}

void Navigation::NextBttn_Click()
{
    moveShownDay(1);
}

void Navigation::RefreshDayFigures()
{
    // When a date change leads here while the timer is still waiting, stopping it avoids computing
    // the same day twice.
    TodayTimer->stop();
    Parent *main = Parent::instance();
    if (!main || !SignedIn::connection().isOpen())
        return;
    const Session &session = SignedIn::session();
    QString error;
    const std::optional<DayFigures::Values> values = DayFigures::compute(
        SignedIn::connection(), {session.FYID, session.CompanyID}, mShownDay, &error);
    // After a failure the labels keep their earlier texts and the item list is not reloaded.
    if (!values) {
        Messages::critical(this, error, NavigationTitle);
        return;
    }
    using DayFigures::Group;
    const auto refused = [main](Group group) {
        return !main->isAllowed(DayFigures::rightOf(group));
    };
    // Filled by position, so the order of the groups has to follow the members of Refusals.
    const DayFigures::Refusals refusals{refused(Group::Sales), refused(Group::CashAndBanks),
                                        refused(Group::Customers), refused(Group::Vendors)};
    const DayFigures::Texts t = DayFigures::texts(*values, session.CurrencySymbol, refusals);
    SLbl->setText(t.sales);
    QLabel *const cash[] = {C1Lbl, C2Lbl, C3Lbl, C4Lbl};
    QLabel *const customers[] = {D1Lbl, D2Lbl, D3Lbl, D4Lbl};
    QLabel *const vendors[] = {V1Lbl, V2Lbl, V3Lbl, V4Lbl};
    for (int i = 0; i < 4; ++i) {
        cash[i]->setText(t.cashAndBanks[i]);
        customers[i]->setText(t.customers[i]);
        vendors[i]->setText(t.vendors[i]);
    }
    BelowLbl->setText(t.belowReorder);

    main->reloadItemList();
}

// ---- Notes ----

bool Navigation::openNotes()
{
    // The same recordset serves the first load and every Cancel, so it is closed before being
    // opened again.
    mNotes.close();
    Connection &db = SignedIn::connection();
    if (!db.isOpen())
        return false;
    QString error;
    if (!ShellQueries::openUserNotes(mNotes, db, SignedIn::session().MDXUser, &error)) {
        Messages::critical(this, error, QStringLiteral("My Notes"));
        return false;
    }
    mNotes.moveFirst();
    // A user without a notes row gets an empty box, and SaveBttn_Click() then finds no record and
    // writes nothing.
    NotesTxt->setPlainText(mNotes.eof() ? QString()
                                        : mNotes.value(QStringLiteral("Notes")).toString());
    return true;
}

void Navigation::SaveBttn_Click()
{
    if (!mNotes.isOpen() || mNotes.recordCount() == 0)
        return;
    mNotes.moveFirst();
    const QString typed = NotesTxt->toPlainText();
    if (typed == mNotes.value(QStringLiteral("Notes")).toString())
        return; // nothing changed: nothing to write
    QString error;
    // A null string is swapped for an empty one, so that clearing the notes hands over empty text
    // and not a null QString.
    if (!mNotes.update({QStringLiteral("Notes")}, {typed.isNull() ? QStringLiteral("") : typed},
                       &error))
        Messages::critical(this, error, QStringLiteral("My Notes"));
}

// Discards what was typed by reading the stored notes again.
void Navigation::CancelBttn_Click()
{
    openNotes();
}

} // namespace meridex
