/*
 * Edits one yes-or-no setting of the company: whether vouchers are posted automatically when
 * saved. The constructor loads the stored value into the check box, and saveEdit writes it back
 * and then passes it to the signed-in session as AutoPost. The window closes on Save only if
 * saveEdit succeeds.
 */
#include "admin/postingoption.h"

#include "admin/companysettings.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

const bool registeredPostingOption = WindowRegistry::add(
    QStringLiteral("PostingOption"), WindowKind::Modal, [] { return new PostingOption; });

const QString Caption = QStringLiteral("Voucher Posting Preferences");

} // namespace

PostingOption::PostingOption() : SettingsDialog(Caption, Caption)
{
    Q_UNUSED(registeredPostingOption);
    OptCheck = new QCheckBox(QStringLiteral("Automatically post vouchers, when saved."), this);
    ComName = new QLineEdit(this);
    ComName->hide();
    body()->addWidget(OptCheck, 0, 0);

    const int company = SignedIn::session().CompanyID;
    ComName->setText(QString::number(company));
    // mRead becomes true only after a successful read; with a closed connection or a failed read
    // saveEdit refuses.
    if (SignedIn::connection().isOpen()) {
        QString error;
        const std::optional<bool> automatic =
            PostingSetting::read(SignedIn::connection(), company, &error);
        if (automatic) {
            OptCheck->setChecked(*automatic);
            mRead = true;
        } else {
            Messages::critical(this, error, Caption);
        }
    }
    // Connected after the stored value is set, because toggled also fires for setChecked and would
    // mark an untouched window as edited.
    connect(OptCheck, &QCheckBox::toggled, this, [this] { mEdited = true; });
    connect(SaveBttn, &QPushButton::clicked, this, &PostingOption::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &PostingOption::CancelBttn_Click);
}

bool PostingOption::saveEdit()
{
    if (!mRead) {
        Messages::critical(
            this, QStringLiteral("The posting setting could not be read, so it cannot be saved."),
            Caption);
        return false;
    }
    const bool automatic = OptCheck->isChecked();
    QString error;
    if (!PostingSetting::save(SignedIn::connection(), ComName->text().toInt(), automatic, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return false;
    }
    // Reached only once the database holds the new value. Without a main window the stored value
    // stands and the session is left alone.
    if (Parent *main = Parent::instance()) {
        Session session = SignedIn::session();
        session.AutoPost = automatic ? Posting::Automatic : Posting::Manual;
        main->setSession(session);
    }
    mEdited = false;
    return true;
}

void PostingOption::SaveBttn_Click()
{
    if (saveEdit())
        accept();
}

// Clears the mark before closing, so the dropped change no longer counts as an edit.
void PostingOption::CancelBttn_Click()
{
    mEdited = false;
    reject();
}

} // namespace meridex
