/*
 * Shows the company rows one at a time beside a list and writes back the one on screen. reload()
 * fills CoInfo and the list in the same order, so a list row number is also a position in CoInfo,
 * and showRow() copies that row into the boxes. mRow remembers the row shown, mEdited whether the
 * operator changed it, and mShowing that the boxes are being filled by code. CoList_Click()
 * settles a pending edit before it shows another row, and a successful saveEdit() ends in a fresh
 * reload().
 */
#include "admin/companies.h"

#include "admin/companysettings.h"
#include "base/companyheading.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowfront.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace meridex {

namespace {

const bool registeredCompanies = WindowRegistry::add(QStringLiteral("Companies"), WindowKind::Modal,
                                                     [] { return new Companies; });

const QString Caption = QStringLiteral("List of Companies");

// One text box of the profile. The position in Boxes is the index into Info, CompanyList::Columns
// and Values::info, so the order must change in all of them together.
struct Box
{
    const char *label;
    int maxLength;
};

// By column (CompanyList::Columns).
constexpr Box Boxes[] = {
    {"Company Name", 100}, {"Address", 150},          {"Phone(s)", 100},
    {"Fax", 100},          {"Website", 100},          {"E-Mail", 100},
    {"N.T.N.", 100},       {"G.S.T. Regn. No.", 100}, {"Deals In", 200},
};

// Top to bottom on screen, which is also the order of the focus.
constexpr int ScreenOrder[] = {0, 1, 2, 3, 5, 4, 7, 6, 8};

} // namespace

Companies::Companies() : SettingsDialog(Caption, QStringLiteral("Companies"))
{
    Q_UNUSED(registeredCompanies);
    CoList = new QListWidget(this);
    for (const Box &box : Boxes) {
        auto *edit = new QLineEdit(this);
        edit->setMaxLength(box.maxLength);
        edit->setMinimumWidth(300);
        selectsAllOnFocus(edit);
        // textEdited comes only from typing, not from setText(), so filling the boxes in showRow()
        // does not count as an edit.
        connect(edit, &QLineEdit::textEdited, this, [this] { mEdited = true; });
        Info.append(edit);
    }
    QFont bold = Info[0]->font();
    bold.setBold(true);
    Info[0]->setFont(bold);
    StatusOpt = new QCheckBox(QStringLiteral("Inactive"), this);
    // toggled also comes from setChecked(), so mShowing has to tell a click from showRow() setting
    // the mark.
    connect(StatusOpt, &QCheckBox::toggled, this, [this] {
        if (!mShowing)
            mEdited = true;
    });
    CompID = new QLineEdit(this);
    CompID->hide();

    QGridLayout *grid = body();
    grid->addWidget(new QLabel(QStringLiteral("Select Company"), this), 0, 0);
    // The list spans the nine boxes and the check box below them: 9 + 1 = 10 grid rows, from row
    // 1.
    grid->addWidget(CoList, 1, 0, int(std::size(ScreenOrder)) + 1, 1);
    int row = 1;
    QWidget *previous = CoList;
    for (int index : ScreenOrder) {
        grid->addWidget(new QLabel(QString::fromUtf8(Boxes[index].label), this), row, 1);
        grid->addWidget(Info[index], row, 2);
        setTabOrder(previous, Info[index]);
        previous = Info[index];
        ++row;
    }
    grid->addWidget(StatusOpt, row, 2);
    setTabOrder(previous, StatusOpt);
    setTabOrder(StatusOpt, SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);

    connect(CoList, &QListWidget::currentRowChanged, this, &Companies::CoList_Click);
    connect(SaveBttn, &QPushButton::clicked, this, &Companies::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &Companies::CancelBttn_Click);
    reload(0);
    // Its own place, rather than the centre of the screen where modal windows open.
    placeAtScreenTopLeft(this);
}

Companies::~Companies()
{
    CoInfo.close();
}

// Selects the company with this id, or the first one when none matches, which is how reload(0) is
// used. Whatever was typed is replaced by the stored values.
void Companies::reload(int companyId)
{
    QString error;
    if (SignedIn::connection().isOpen()
        && !CompanyList::open(CoInfo, SignedIn::connection(), &error))
        Messages::critical(this, error, Caption);
    int current = 0;
    {
        // Clearing and filling the list changes its current row; unblocked, that would call
        // CoList_Click() on a half-filled list and could ask about saving.
        const QSignalBlocker blocker(CoList);
        CoList->clear();
        if (CoInfo.isOpen()) {
            for (CoInfo.moveFirst(); !CoInfo.eof(); CoInfo.moveNext()) {
                if (CoInfo.value(QStringLiteral("CompanyID")).toInt() == companyId)
                    current = CoList->count();
                CoList->addItem(CoInfo.value(QStringLiteral("name")).toString());
            }
        }
        CoList->setCurrentRow(CoList->count() > 0 ? current : -1);
    }
    // Called directly, since the blocked signal did not bring the boxes up to date.
    showRow(CoList->currentRow());
}

void Companies::showRow(int row)
{
    mShowing = true;
    mRow = row;
    const bool found = CoInfo.isOpen() && row >= 0 && row < CoInfo.recordCount();
    // List rows count from 0 and record positions from 1: row 0 is position 1.
    if (found)
        CoInfo.setAbsolutePosition(row + 1);
    for (int i = 0; i < Info.size(); ++i)
        Info[i]->setText(found ? CoInfo.value(CompanyList::Columns[i]).toString() : QString());
    // The column is called Active, but a value other than 0 ticks "Inactive"; CompanyList::save()
    // writes 1 for an inactive company.
    StatusOpt->setChecked(found && CoInfo.value(QStringLiteral("Active")).toInt() != 0);
    const int id = found ? CoInfo.value(QStringLiteral("CompanyID")).toInt() : 0;
    CompID->setText(found ? QString::number(id) : QString());
    StatusOpt->setEnabled(found && id != SignedIn::session().CompanyID);
    mEdited = false;
    mShowing = false;
}

void Companies::CoList_Click(int row)
{
    // The row is already on screen, and filling it again would lose what was typed.
    if (row == mRow)
        return;
    if (mEdited) {
        const Messages::Answer answer =
            Messages::show(this, QStringLiteral("Do you want to save the changes?"),
                           QStringLiteral("Save Confirmation"), Messages::Icon::None,
                           Messages::Buttons::YesNoCancel);
        // Both a cancelled move and a failed save put the list back on mRow. The signal is blocked
        // so that this does not start another move.
        if (answer == Messages::Answer::Cancel
            || (answer == Messages::Answer::Yes && !saveEdit())) {
            const QSignalBlocker blocker(CoList);
            CoList->setCurrentRow(mRow); // the edit stays on screen
            return;
        }
        // With row 0 edited and row 2 clicked, the reload in saveEdit() selects row 0 again; this
        // moves the list to row 2 before showRow(2) fills the boxes.
        if (answer == Messages::Answer::Yes) {
            // Saving read the list again: show the company chosen.
            const QSignalBlocker blocker(CoList);
            CoList->setCurrentRow(row);
        }
    }
    showRow(row);
}

bool Companies::saveEdit()
{
    // An empty id means no company is shown, so there is nothing to write.
    if (CompID->text().isEmpty())
        return false;
    CompanyList::Values values;
    values.companyId = CompID->text().toInt();
    for (const QLineEdit *edit : std::as_const(Info))
        values.info << edit->text();
    values.inactive = StatusOpt->isChecked();
    const Session &session = SignedIn::session();
    QString error;
    if (!CompanyList::save(SignedIn::connection(), values, session.CompanyID, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return false;
    }
    Parent *main = Parent::instance();
    // Only the signed-in company has heading lines in the session. The indexes follow Columns:
    // email is 5, the sales tax number 7 and the N.T.N. 6; website (4) and description (8) are not
    // passed on.
    if (main && values.companyId == session.CompanyID) {
        Session changed = session;
        const QStringList &v = values.info;
        applyCompanyHeading(changed, companyHeading(v[0], v[1], v[2], v[3], v[5], v[7], v[6]));
        main->setSession(changed);
    }
    // Reads the stored row back and keeps the same company selected; showRow() clears mEdited on
    // the way.
    reload(values.companyId);
    return true;
}

void Companies::SaveBttn_Click()
{
    saveEdit();
}

void Companies::CancelBttn_Click()
{
    // Drops the edit without asking and returns to the first company, not to the one that was
    // shown.
    reload(0);
}

} // namespace meridex
