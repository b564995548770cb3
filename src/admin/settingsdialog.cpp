/*
 * Provides the frame of the settings windows and decides when one may close. Both ways out, done()
 * and the close event, go through mayClose(), which relies on the window's own edited() and
 * saveEdit(). The mClosing flag keeps the question from being asked twice when one way leads into
 * the other.
 */
#include "admin/settingsdialog.h"

#include "platform/ui/boxfilters.h"
#include "platform/ui/messages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace meridex {

SettingsDialog::SettingsDialog(const QString &caption, const QString &title)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    Title = new QLabel(title, this);
    QFont bold = Title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    Title->setFont(bold);
    layout->addWidget(Title);
    mBody = new QGridLayout;
    layout->addLayout(mBody);
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    layout->addLayout(buttons);
}

void SettingsDialog::selectsAllOnFocus(QLineEdit *box)
{
    selectAllOnFocus(box);
}

bool SettingsDialog::mayClose()
{
    if (!edited())
        return true;
    switch (Messages::show(this, QStringLiteral("Do you want to save the changes?"),
                           QStringLiteral("Save Confirmation"), Messages::Icon::None,
                           Messages::Buttons::YesNoCancel)) {
    case Messages::Answer::No: return true;
    // Yes closes only if the save succeeded and left nothing unsaved; a refused save keeps the
    // window open with the edit.
    case Messages::Answer::Yes: return saveEdit() && !edited();
    default: return false;
    }
}

void SettingsDialog::done(int result)
{
    if (!mClosing && !mayClose())
        return;
    mClosing = true;
    QDialog::done(result);
    // Cleared again because the object can outlive its closing and be shown once more, when the
    // question must work as before.
    mClosing = false;
}

void SettingsDialog::closeEvent(QCloseEvent *event)
{
    if (!mClosing && !mayClose()) {
        event->ignore();
        return;
    }
    mClosing = true; // QDialog closes through done(): asked once
    QDialog::closeEvent(event);
    mClosing = false;
}

} // namespace meridex
