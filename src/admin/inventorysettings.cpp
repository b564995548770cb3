/*
 * Lets the user pick one inward and one outward kind of stock movement and keeps the pair as a
 * single code on the company. The constructor reads the stored code and checks the matching
 * buttons; a click on a button marks the window as edited. saveEdit turns the two checked ids back
 * into a code, stores it and then updates the signed-in session. It refuses to save when the
 * stored value was not read first.
 */
#include "admin/inventorysettings.h"

#include "admin/companysettings.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace meridex {

namespace {

const bool registeredInventorySettings = WindowRegistry::add(
    QStringLiteral("InventorySettings"), WindowKind::Modal, [] { return new InventorySettings; });

const QString Caption = QStringLiteral("Inventory Movement Settings");

} // namespace

InventorySettings::InventorySettings() : SettingsDialog(Caption, Caption)
{
    Q_UNUSED(registeredInventorySettings);
    // Button ids start at 1 and equal the array index, so a checked id can serve as a choice and a
    // choice as an index. The arrays have one slot more than there are captions; a further caption
    // needs a larger array, or the write runs past its end.
    auto group = [this](const char *label, QRadioButton **buttons,
                        std::initializer_list<const char *> captions, QButtonGroup *&ids) {
        auto *box = new QGroupBox(QString::fromUtf8(label), this);
        auto *column = new QVBoxLayout(box);
        ids = new QButtonGroup(this);
        int id = 1;
        for (const char *caption : captions) {
            buttons[id] = new QRadioButton(QString::fromUtf8(caption), box);
            column->addWidget(buttons[id]);
            ids->addButton(buttons[id], id);
            ++id;
        }
        return box;
    };
    body()->addWidget(group("Inwards Inventory Movement Through", InvIn,
                            {"Inwards Gate Passes", "Purchases"}, mIn),
                      0, 0);
    body()->addWidget(group("Outwards Inventory Movement Through", InvOut,
                            {"Outwards Gate Passes", "Delivery Challans", "Sale Invoices"}, mOut),
                      1, 0);
    InvNum = new QLineEdit(this);
    InvNum->hide();
    ComName = new QLineEdit(this);
    ComName->hide();

    const int company = SignedIn::session().CompanyID;
    ComName->setText(QString::number(company));
    // Without an open connection nothing is read and mRead stays false, which makes saveEdit
    // refuse.
    if (SignedIn::connection().isOpen()) {
        QString error;
        const std::optional<QVariant> stored =
            StockMovementSetting::read(SignedIn::connection(), company, &error);
        if (stored) {
            mStored = *stored;
            mRead = true;
            InvNum->setText(stored->toString());
            const StockMovementSetting::Choice choice = StockMovementSetting::choiceOf(*stored);
            // A part that is not above 0 leaves its group with no button checked.
            if (choice.inward > 0)
                InvIn[choice.inward]->setChecked(true);
            if (choice.outward > 0)
                InvOut[choice.outward]->setChecked(true);
        } else {
            Messages::critical(this, error, Caption);
        }
    }
    // idClicked answers clicks and not setChecked, so showing the stored choice is no edit.
    // Clicking the option already chosen does count as one.
    connect(mIn, &QButtonGroup::idClicked, this, [this] { mEdited = true; });
    connect(mOut, &QButtonGroup::idClicked, this, [this] { mEdited = true; });
    connect(SaveBttn, &QPushButton::clicked, this, &InventorySettings::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &InventorySettings::CancelBttn_Click);
}

bool InventorySettings::saveEdit()
{
    if (!mRead) {
        Messages::critical(
            this,
            QStringLiteral("The stock movement setting could not be read, so it cannot be saved."),
            Caption);
        return false;
    }
    // checkedId is -1 for a group without a choice, and such a pair has no code.
    const std::optional<int> code =
        StockMovementSetting::codeOf({mIn->checkedId(), mOut->checkedId()});
    if (!code) {
        // A group without a choice: the stored value and the flags stay as they are.
        mEdited = false;
        return true;
    }
    QString error;
    if (!StockMovementSetting::save(SignedIn::connection(), ComName->text().toInt(), *code,
                                    &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return false;
    }
    mStored = *code;
    InvNum->setText(QString::number(*code));
    // The session follows only after the database has accepted the code. It is copied, changed in
    // one field and set as a whole, so its other values are kept.
    if (Parent *main = Parent::instance()) {
        Session session = SignedIn::session();
        session.StockMovement = StockMovementFlags::fromStored(*code);
        main->setSession(session);
    }
    mEdited = false;
    return true;
}

void InventorySettings::SaveBttn_Click()
{
    if (saveEdit())
        accept();
}

// The mark is cleared first, so edited() already answers false when the dialog is rejected.
void InventorySettings::CancelBttn_Click()
{
    mEdited = false;
    reject();
}

} // namespace meridex
