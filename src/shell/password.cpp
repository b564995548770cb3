/*
 * Builds a modal dialog that changes a stored password, working on one record set of users that
 * stays open while the window is up. The constructor fills the combo box from that record set.
 * Choosing a user moves the record set to that user's row and copies the stored password into a
 * hidden box. Saving checks the typed old password against the hidden box and writes the new hash
 * to the current row, so the choice, the current row and the hidden box have to stay in step.
 */
#include "shell/password.h"

#include "base/passwords.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"
#include "shell/shellqueries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

// The initialiser runs at program start and makes the name known to the window registry. The
// constant's value is not used; the constructor names it only to keep the compiler quiet.
const bool registeredPassword =
    WindowRegistry::add(QStringLiteral("Password"), WindowKind::Modal, [] { return new Password; });

const QString PasswordTitle = QStringLiteral("Password Settings");

// Shared by the three visible password boxes, so that the old and the new password are typed under
// the same limit of 20 characters.
QLineEdit *passwordBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    setPasswordMask(box, u'*');
    box->setMaxLength(20);
    return box;
}

} // namespace

Password::Password()
{
    Q_UNUSED(registeredPassword);
    setWindowTitle(PasswordTitle);
    removeMinMaxButtons(this);
    setBackground(this, QColor(224, 224, 224));
    resize(sizeFromTwips(6240, 4455));

    UserCombo = new QComboBox(this);
    OldPwd = passwordBox(this);
    NewPwd = passwordBox(this);
    NewPwd2 = passwordBox(this);
    ChangePwd = new QPushButton(QStringLiteral("Save"), this);
    ChangePwd->setToolTip(QStringLiteral("Save New Password"));
    // Push buttons in a QDialog are auto-default, so Enter in a text box would otherwise press one
    // of them.
    ChangePwd->setAutoDefault(false);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBttn->setToolTip(QStringLiteral("Cancel"));
    CancelBttn->setAutoDefault(false);
    DataPwd = new QLineEdit(this);
    DataPwd->hide();

    auto *title = new QLabel(PasswordTitle, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("QLabel { background: #a0a0a0; padding: 4px; }"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Software User "), this), 1, 0);
    layout->addWidget(UserCombo, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Old Password "), this), 2, 0);
    layout->addWidget(OldPwd, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("New Password "), this), 3, 0);
    layout->addWidget(NewPwd, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Re-Type New Password "), this), 4, 0);
    layout->addWidget(NewPwd2, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ChangePwd);
    buttons->addWidget(CancelBttn);
    layout->addLayout(buttons, 5, 0, 1, 2);
    setTabOrder(UserCombo, OldPwd);
    setTabOrder(OldPwd, NewPwd);
    setTabOrder(NewPwd, NewPwd2);
    setTabOrder(NewPwd2, ChangePwd);
    setTabOrder(ChangePwd, CancelBttn);

    connect(ChangePwd, &QPushButton::clicked, this, &Password::ChangePwd_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: the users, showing the signed-in one.
    if (!SignedIn::connection().isOpen())
        return;
    // Without an open data file the constructor has returned by now, leaving the combo empty and
    // mUsers closed; Save then does nothing.
    QString error;
    if (!ShellQueries::openUsers(mUsers, SignedIn::connection(), &error)) {
        Messages::critical(this, error, PasswordTitle);
        return;
    }
    for (mUsers.moveFirst(); !mUsers.eof(); mUsers.moveNext())
        UserCombo->addItem(mUsers.value(QStringLiteral("UserName")).toString(),
                           mUsers.value(QStringLiteral("UserID")));
    // findData() gives -1 when the signed-in user is not in the list; the combo then shows nobody
    // and UserCombo_Change() empties the hidden box.
    UserCombo->setCurrentIndex(UserCombo->findData(SignedIn::session().MDXUser));
    // Called by hand because the signal is connected only on the next line, which keeps the
    // filling above from running it. The loop left mUsers past its last row; this call brings it
    // back to the chosen user.
    UserCombo_Change();
    connect(UserCombo, &QComboBox::currentIndexChanged, this, &Password::UserCombo_Change);
    UserCombo->setEnabled(UserCombo->currentData().toInt() == 1);
}

Password::~Password()
{
    unload();
}

void Password::unload()
{
    mUsers.close();
}

void Password::UserCombo_Change()
{
    // Starting from the first row keeps the search independent of where the previous choice left
    // the record set.
    mUsers.moveFirst();
    if (UserCombo->currentIndex() < 0
        || !mUsers.find(Criteria::equals(QStringLiteral("UserID"), UserCombo->currentData()))) {
        DataPwd->clear();
        return;
    }
    DataPwd->setText(mUsers.value(QStringLiteral("Password")).toString());
}

void Password::ChangePwd_Click()
{
    // The update below writes to the current row, so there must be one.
    if (!mUsers.isOpen() || mUsers.eof() || mUsers.bof())
        return;
    if (!Passwords::verify(OldPwd->text(), DataPwd->text())) {
        OldPwd->clear();
        NewPwd->clear();
        NewPwd2->clear();
        OldPwd->setFocus();
        Messages::inform(
            this, QStringLiteral("The old password provided is incorrect! Please try again!"),
            QStringLiteral("Wrong Password"));
        return;
    }
    // The old password has already passed and stays in its box; only the new pair has to be typed
    // again.
    if (NewPwd->text() != NewPwd2->text()) {
        NewPwd->clear();
        NewPwd2->clear();
        NewPwd->setFocus();
        Messages::inform(this, QStringLiteral("Please re-type your new password!"),
                         QStringLiteral("Password Mismatch"));
        return;
    }
    const QString hashed = Passwords::hash(NewPwd->text());
    // Shown as it stands when hashing gives an empty text, because the condition then stops before
    // update() is called.
    QString error = QStringLiteral("The new password could not be stored.");
    if (hashed.isEmpty() || !mUsers.update({QStringLiteral("Password")}, {hashed}, &error)) {
        Messages::critical(this, error, PasswordTitle);
        return;
    }
    unload();
    accept();
}

} // namespace meridex
