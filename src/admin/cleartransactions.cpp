/*
 * Lays out a fixed-size dialog and runs the clearing behind its one button. The constructor only
 * places the texts and connects the button. clear() then asks for confirmation, passes the
 * signed-in year, company and user to YearOperations::clearTransactions, and closes the dialog
 * only on success. What is cleared follows from the SignedIn state at the moment of the click, not
 * from when the window opened.
 */
#include "admin/cleartransactions.h"

#include "domain/session.h"
#include "admin/yearoperations.h"
#include "base/clock.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QLabel>
#include <QPushButton>

namespace meridex {

namespace {

const bool registeredClearTransactions = WindowRegistry::add(
    QStringLiteral("ClearTransactions"), WindowKind::Modal, [] { return new ClearTransactions; });

// The window owns the label as its Qt parent. Left edge and width are fixed, so a longer text
// wraps and needs a larger height.
QLabel *label(QWidget *window, const QString &text, int top, int height)
{
    auto *label = new QLabel(text, window);
    label->setWordWrap(true);
    placeTwips(label, 240, top, 6120, height);
    return label;
}

} // namespace

ClearTransactions::ClearTransactions(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Clear Transactions"));
    removeMinMaxButtons(this);
    Label1 = label(this, QStringLiteral("Clear Transactions"), 180, 420);
    Label1->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    Label2 = label(this,
                   QStringLiteral("You can use this utility to clear all the transactions in your "
                                  "software. This will let you start you software from scratch."),
                   780, 660);
    Label3 = label(this,
                   QStringLiteral("It is strongly advised that you take back-up of your latest "
                                  "data, to save yourself from any mis-happenning."),
                   1560, 660);
    Label4 = label(this,
                   QStringLiteral("To speed-up your database, this is recommended that you use "
                                  "\"Compact & Repair Data\" from your back-up utility."),
                   2340, 660);
    ClearBttn = new QPushButton(QStringLiteral("Clear Transactions"), this);
    placeTwips(ClearBttn, 4380, 3180, 1980, 420);
    // Leaves 240 twips right of and below the button: 4380 + 1980 = 6360 of 6600, and 3180 + 420 =
    // 3600 of 3840.
    setFixedSize(sizeFromTwips(6600, 3840));
    connect(ClearBttn, &QPushButton::clicked, this, &ClearTransactions::clear);
}

ClearTransactions::~ClearTransactions() = default;

void ClearTransactions::clear()
{
    if (Messages::show(this, YearOperations::clearQuestion(), QStringLiteral("Confirmation"),
                       Messages::Icon::None, Messages::Buttons::YesNo)
        != Messages::Answer::Yes)
        return;
    QString error;
    // On failure the dialog stays open after the message, so the operator can try again or close
    // it.
    if (!YearOperations::clearTransactions(
            SignedIn::connection(), {SignedIn::session().FYID, SignedIn::session().CompanyID},
            SignedIn::session().FYStart, SignedIn::session().MDXUser, Clock::now(), &error)) {
        Messages::critical(this, error, windowTitle());
        return;
    }
    // Reached only after a successful clearing, so a refusal or a failure asks for no refresh.
    Navigation::requestRefresh();
    accept();
}

} // namespace meridex
