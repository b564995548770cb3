/*
 * Signs the operator in and hands over to the main window. Load() has to succeed first: it opens
 * the connection that the button handlers work through and fills the three lists. Each list is
 * paired with a record set whose current row follows the entry shown, and the user's row supplies
 * the stored password that Continue checks against the typed one. After a successful check the
 * session is read, the main window is created from it and this window closes, which releases the
 * record sets and the connection.
 */
#include "shell/loginform.h"

#include "platform/db/datafilefailure.h"

#include "base/formats.h"
#include "base/passwords.h"
#include "domain/session.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "shell/parent.h"
#include "shell/signin.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace meridex {

namespace {

const QString kTitle = QStringLiteral("Meridex");

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString yearLine(const QDate &start, const QDate &end)
{
    const QString format = QStringLiteral("mmm d, yyyy");
    return QStringLiteral("Financial Year Starting From  ") + Formats::format(start, format)
           + QStringLiteral("  To  ") + Formats::format(end, format);
}

} // namespace

LoginForm::LoginForm()
{
    setWindowTitle(kTitle);

    PWD = new QLineEdit(this);
    setPasswordMask(PWD, u'x');
    PWD->setMaxLength(20);
    UserCombo = new QComboBox(this);
    CompanyList = new QComboBox(this);
    FYear = new QComboBox(this);
    SetDefault = new QPushButton(QStringLiteral("Set as Default"), this);
    SetDefault->setToolTip(QStringLiteral("Set as Defualt Financial Year"));
    OkBttn = new QPushButton(QStringLiteral("Continue"), this);
    OkBttn->setDefault(true);
    OkBttn->setAutoDefault(true);
    ExitBttn = new QPushButton(QStringLiteral("Exit"), this);
    DBPWD = new QLineEdit(this);
    DBPWD->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Login"), this), 0, 0);
    layout->addWidget(UserCombo, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    layout->addWidget(PWD, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Company"), this), 2, 0);
    layout->addWidget(CompanyList, 2, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Financial Year"), this), 3, 0);
    layout->addWidget(FYear, 3, 1, 1, 2);
    layout->addWidget(SetDefault, 4, 0);
    layout->addWidget(OkBttn, 4, 1);
    layout->addWidget(ExitBttn, 4, 2);

    setTabOrder(PWD, UserCombo);
    setTabOrder(UserCombo, CompanyList);
    setTabOrder(CompanyList, FYear);
    setTabOrder(FYear, SetDefault);
    setTabOrder(SetDefault, OkBttn);
    setTabOrder(OkBttn, ExitBttn);
    // Typing starts at the password because the user, company and year are proposed from the
    // stored defaults.
    PWD->setFocus();

    connect(SetDefault, &QPushButton::clicked, this, &LoginForm::SetDefault_Click);
    connect(OkBttn, &QPushButton::clicked, this, &LoginForm::OkBttn_Click);
    connect(ExitBttn, &QPushButton::clicked, this, &QWidget::close);
}

LoginForm::~LoginForm()
{
    unload();
}

// Returns false when any step of the loading fails, with the cause reworded for the operator;
// error may be null if the caller does not want the text.
bool LoginForm::Load(QString *error)
{
    QString failure;
    if (loadFromDataFile(&failure))
        return true;
    // Said in words, with the data file's name and what to do.
    if (error)
        *error = dataFileFailure(Connection::defaultDataFilePath(), failure);
    return false;
}

// Opens the connection, reads the lists, fills them and cleans up the catalogue, stopping at the
// first failure. A failed clean-up counts as a failed load even though the lists are already
// filled.
bool LoginForm::loadFromDataFile(QString *error)
{
    if (!mConnection.open(Connection::defaultDataFilePath(), error))
        return false;
    if (!SignIn::openLists(mConnection, mDefaults, mCompanies, mYears, mUsers, error))
        return false;

    // With no defaults row a null value is passed on instead, and fillList() then leaves the list
    // without a shown entry.
    mDefaults.moveFirst();
    fillList(FYear, mYears, QStringLiteral("Abbreviation"), QStringLiteral("FYID"),
             mDefaults.eof() ? QVariant() : mDefaults.value(QStringLiteral("fyid")));
    fillList(CompanyList, mCompanies, QStringLiteral("name"), QStringLiteral("CompanyID"),
             mDefaults.eof() ? QVariant() : mDefaults.value(QStringLiteral("companyid")));
    fillList(UserCombo, mUsers, QStringLiteral("username"), QStringLiteral("userid"),
             mDefaults.eof() ? QVariant() : mDefaults.value(QStringLiteral("userid")));
    return SignIn::cleanUpCatalogue(mConnection, error);
}

// Fills a list from its record set and shows the entry whose value is the stored default; a
// default that matches no entry leaves the list without a shown entry.
void LoginForm::fillList(QComboBox *list, RecordSet &rows, const QString &textColumn,
                         const QString &valueColumn, const QVariant &proposed)
{
    list->clear();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        list->addItem(text(rows.value(textColumn)), rows.value(valueColumn));
    int shown = -1;
    if (!proposed.isNull()) {
        for (int i = 0; i < list->count(); ++i) {
            // Compared as numbers, so a default stored as the text "7" still matches an entry
            // whose value is the integer 7.
            if (list->itemData(i).toLongLong() == proposed.toLongLong()) {
                shown = i;
                break;
            }
        }
    }
    list->setCurrentIndex(shown);
    // Connected after the entry is set, so that filling the list does not trigger it; the direct
    // call below does the first positioning. The record set is held by reference and must live as
    // long as the connection. Call this function once for each list, as a second call would add a
    // second connection.
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, list, &rows, valueColumn] { showListRow(list, rows, valueColumn); });
    showListRow(list, rows, valueColumn);
}

// Keeps the list's record set on the row of the entry shown.
void LoginForm::showListRow(QComboBox *list, RecordSet &rows, const QString &valueColumn)
{
    rows.moveFirst();
    if (list->currentIndex() < 0) {
        rows.moveLast();
        rows.moveNext(); // past the end: no row
    } else {
        rows.find(Criteria::equals(valueColumn, list->currentData()));
    }
    // Only the user list has a password to carry along. With no user shown the hidden box is
    // emptied, so it does not keep the previous user's value.
    if (&rows == &mUsers)
        DBPWD->setText(rows.eof() ? QString() : text(rows.value(QStringLiteral("password"))));
}

// Stores the three entries now shown as the defaults that loadFromDataFile() proposes next time.
// No password is asked for at this point.
void LoginForm::SetDefault_Click()
{
    QString error;
    if (!SignIn::saveDefaults(mConnection, UserCombo->currentData(), FYear->currentData(),
                              CompanyList->currentData(), &error))
        Messages::critical(this, error, kTitle);
}

// Goes through the choices, the password, the session and the main window in that order. The first
// three refusals leave this window open for another try; a main window that fails to load closes
// it.
void LoginForm::OkBttn_Click()
{
    // An index of -1 is possible from the start, when a stored default matched no entry.
    if (UserCombo->currentIndex() < 0 || CompanyList->currentIndex() < 0
        || FYear->currentIndex() < 0) {
        Messages::inform(
            this, QStringLiteral("Please choose a login, a company and a financial year."), kTitle);
        return;
    }
    if (!Passwords::verify(PWD->text(), DBPWD->text())) {
        PWD->clear();
        PWD->setFocus();
        Messages::inform(this,
                         QStringLiteral("The password provided is incorrect! Please try again!"),
                         QStringLiteral("Wrong Password"));
        return;
    }

    QString error;
    // Must come before close(), which shuts the connection this reads through.
    const std::optional<Session> session = SignIn::readSession(
        mConnection, UserCombo->currentData().toInt(), CompanyList->currentData().toInt(),
        FYear->currentData().toInt(), &error);
    if (!session) {
        Messages::critical(this, error, kTitle);
        return;
    }
    // Created on the heap because it has to outlive this window. Until it has loaded it belongs to
    // this function, which deletes it on failure.
    auto *state = new Parent(*session);
    if (!state->Load(&error)) {
        delete state;
        Messages::critical(this, error, kTitle);
        close();
        return;
    }
    state->setStatusPanelText(2, yearLine(session->FYStart, session->FYEnd));
    state->showCompanyInTitle();
    state->showMaximized(); // an MDI desk: child windows need the room
    close();
}

// Makes Enter act as Continue from the boxes and lists. When a button has the focus the key is
// passed on instead, so Enter on Exit does not sign in.
void LoginForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool onButton = qobject_cast<QAbstractButton *>(focusWidget()) != nullptr;
    if (!enter || onButton || !OkBttn->isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    OkBttn->click();
}

// Releases the data file as soon as the window closes, without waiting for the object to be
// destroyed.
void LoginForm::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

// The record sets are closed before the connection they were read through. This runs at closing
// and again in the destructor, so each step must bear being repeated.
void LoginForm::unload()
{
    mDefaults.close();
    mUsers.close();
    mYears.close();
    mCompanies.close();
    mConnection.close();
}

} // namespace meridex
