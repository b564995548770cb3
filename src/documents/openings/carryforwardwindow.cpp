/*
 * Builds the import dialog and runs an import from it. The constructor fills the year list and,
 * for accounts, makes sure the profit account exists; import() checks the year, asks, puts the
 * opening window to rest and leaves the writing to CarryForward. After a successful write OBTimer
 * closes the dialog, while after a failed one it stays open for another try. Both outcomes, and
 * closing early, go through handBack(), which uses mPending to wake the opening window once per
 * import.
 */
#include "documents/openings/carryforwardwindow.h"

#include "documents/openings/carryforward.h"
#include "documents/openings/openingaccounts.h"
#include "documents/openings/openingwindow.h"
#include "platform/ui/chosenentry.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace meridex {

// Null when there is no main window, or when the child window of that name is not an
// OpeningWindow, which is why the cast is checked at run time.
OpeningWindow *CarryForwardWindow::openingWindow(const QString &name)
{
    Parent *parent = Parent::instance();
    return parent ? dynamic_cast<OpeningWindow *>(parent->childWindow(name)) : nullptr;
}

CarryForwardWindow::CarryForwardWindow(What what, OpeningWindow *opening, QWidget *parent)
    : QDialog(parent), mWhat(what), mOpening(opening)
{
    setWindowTitle(QStringLiteral("Import Opening Balances"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Label2 = new QLabel(QStringLiteral("Select Financial Year to Import Balances from"), this);
    placeTwips(Label2, 240, 240, 4200, 285);
    FinYearList = new QComboBox(this);
    FinYearList->setEditable(true);
    FinYearList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(FinYearList, 4500, 210, 1560, 315);
    ImportBttn = new QPushButton(QStringLiteral("Import Balances"), this);
    placeTwips(ImportBttn, 4500, 660, 1560, 390);
    Label1 = new QLabel(
        what == What::Accounts
            ? QStringLiteral("NOTE: This will import all accounts balances from a previous year "
                             "selected, irrespective of whether their opening balances have "
                             "already been entered or not.")
            : QStringLiteral("NOTE: This will import all items balances from a previous year "
                             "selected, irrespective of whether their opening balances have "
                             "already been entered or not."),
        this);
    Label1->setWordWrap(true);
    placeTwips(Label1, 240, 1200, 5820, 660);
    setFixedSize(sizeFromTwips(6300, 2100));

    OBTimer = new QTimer(this);
    OBTimer->setSingleShot(true);
    OBTimer->setInterval(1000);
    // handBack() comes before close(), so the opening window has its lines again when this one
    // goes. The handBack() that done() then runs finds mPending false and wakes nothing twice.
    connect(OBTimer, &QTimer::timeout, this, [this] {
        handBack();
        close();
    });
    connect(ImportBttn, &QPushButton::clicked, this, &CarryForwardWindow::import);

    Connection &db = SignedIn::connection();
    QString error;
    const auto years = CarryForward::years(db, &error);
    for (const ListEntry &year : years.value_or(QList<ListEntry>()))
        FinYearList->addItem(year.name, year.id);
    // Qt selects the first entry added to an empty combo box, so the choice is cleared here and
    // the operator has to name a year.
    FinYearList->setCurrentIndex(-1);
    if (!years)
        Messages::critical(this, error, windowTitle());
    else if (what == What::Accounts && !CarryForward::ensureProfitAccount(db, &error))
        Messages::critical(this, error, windowTitle());
}

CarryForwardWindow::~CarryForwardWindow() = default;

void CarryForwardWindow::import()
{
    const int index = chosenEntry(FinYearList, Qt::MatchFixedString);
    if (index < 0) {
        Messages::inform(this, CarryForward::unknownYearMessage(), CarryForward::yearTitle());
        return;
    }
    const int year = FinYearList->itemData(index).toInt();
    if (year == SignedIn::session().FYID) {
        Messages::inform(this, CarryForward::sameYearMessage(), CarryForward::yearTitle());
        return;
    }
    const QString question =
        mWhat == What::Accounts
            ? QStringLiteral("Are you sure, you want to import accounts balances?")
            : QStringLiteral("Are you sure, you want to import items balances?");
    if (!Messages::askYesNo(this, question, QStringLiteral("Import Confirmation")))
        return;

    // The rows go into the opening document of the year in use, the one the window shows.
    QString error;
    const CountingRules::Scope scope{SignedIn::session().FYID, SignedIn::session().CompanyID};
    const qint64 tranNo =
        mOpening
            ? mOpening->openingTranNo()
            : OpeningAccounts::openingDocument(SignedIn::connection(), scope, &error).value_or(0);
    if (mOpening)
        mOpening->importStarted();
    const CarryForward::Target target{tranNo, scope};
    const bool written =
        mWhat == What::Accounts
            ? CarryForward::accounts(SignedIn::connection(), year, target, &error).has_value()
            : CarryForward::stock(SignedIn::connection(), year, target, &error).has_value();
    // Set for a failed write too: importStarted() has already put the opening window to rest, and
    // handBack() calls importEnded() only while this is true.
    mPending = true;
    if (!written) {
        handBack();
        Messages::critical(this, error, windowTitle());
        return;
    }
    // Keeps a second click from adding the same rows again in the second before the dialog closes.
    ImportBttn->setEnabled(false);
    OBTimer->start();
}

void CarryForwardWindow::handBack()
{
    OBTimer->stop();
    if (mPending && mOpening)
        mOpening->importEnded();
    mPending = false;
}

// Escape and the title bar's close button end here as well, so an opening window still waiting for
// the timer is woken before the dialog goes.
void CarryForwardWindow::done(int result)
{
    handBack();
    QDialog::done(result);
}

} // namespace meridex
