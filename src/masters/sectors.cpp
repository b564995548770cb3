#include "masters/sectors.h"

#include "masters/masterwidgets.h"
#include "masters/regionrules.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("Sectors"), WindowKind::Modal, [] { return new Sectors; });

} // namespace

Sectors::Sectors(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = MasterWidgets::setUpWindow(this, QStringLiteral("Sectors"), QStringLiteral("Business Sectors"),
                                                     QStringLiteral("BUSINESS SECTORS"));

    auto *body = new QHBoxLayout;
    LocList = new QListWidget(this);
    LocList->setObjectName(QStringLiteral("LocList"));
    body->addWidget(LocList, 2);
    auto *right = new QVBoxLayout;
    auto *form = new QFormLayout;
    LocName = new QLineEdit(this);
    LocName->setObjectName(QStringLiteral("LocName"));
    LocName->setMaxLength(200);
    selectAllOnFocus(LocName);
    form->addRow(QStringLiteral("Sector"), LocName);
    right->addLayout(form);
    LID = new QLineEdit(this);
    LID->setObjectName(QStringLiteral("LID"));
    LID->hide();
    auto *buttons = new QHBoxLayout;
    const MasterWidgets::EditButtons edit = MasterWidgets::editButtons(this, buttons);
    AddBttn = edit.add;
    SaveBttn = edit.save;
    CancelBttn = edit.cancel;
    DelBttn = edit.del;
    right->addLayout(buttons);
    right->addStretch();
    body->addLayout(right, 3);
    layout->addLayout(body, 1);

    mPanel = {&Locations, LocList, QStringLiteral("SectorName"), QStringLiteral("SectorID"), AddBttn, DelBttn,
              [this] { showRow(); }};
    mPanel.selectsPendingRow = false;
    mPanel.follow();
    connect(LocName, &QLineEdit::textChanged, this, [this] {
        if (!mShowing)
            mPanel.setBrowsing(false);
    });
    connect(AddBttn, &QPushButton::clicked, this, [this] { AddBttn_Click(); });
    connect(SaveBttn, &QPushButton::clicked, this, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, [this] { CancelBttn_Click(); });
    connect(DelBttn, &QPushButton::clicked, this, [this] { DelBttn_Click(); });

    mPanel.open(this, Parent::instance()->MDXconn, QStringLiteral("SELECT * FROM bizsectors ORDER BY SectorName"), {},
                false);
    mPanel.setBrowsing(true);
}

Sectors::~Sectors() = default;

void Sectors::showRow()
{
    mShowing = true;
    const bool has = mPanel.hasRow();
    LocName->setText(has ? Locations.value(QStringLiteral("SectorName")).toString() : QString());
    LID->setText(has ? Locations.value(QStringLiteral("SectorID")).toString() : QString());
    mPanel.selectCurrent();
    mShowing = false;
}

void Sectors::AddBttn_Click()
{
    mPanel.setBrowsing(false);
    Locations.addNew();
    showRow();
}

void Sectors::SaveBttn_Click()
{
    if (MasterWidgets::refused(this, RegionRules::checkSectorSave(LocName->text(), LID->text())))
        return;
    if (!mPanel.hasRow())
        return; // no sector shown and none added
    if (mPanel.write(this, {QStringLiteral("SectorName")}, {LocName->text()}))
        mPanel.setBrowsing(true);
}

void Sectors::CancelBttn_Click()
{
    mPanel.requery(this);
    mPanel.setBrowsing(true);
}

void Sectors::DelBttn_Click()
{
    if (mPanel.hasRow())
        mPanel.erase(this, RegionRules::checkSectorDelete(Parent::instance()->MDXconn, LID->text()),
                     QStringLiteral("Are you sure, you want to delete this sector?"));
}

void Sectors::done(int result)
{
    Locations.close(); // an unsaved name or new row is dropped, never written
    QDialog::done(result);
}

} // namespace meridex
