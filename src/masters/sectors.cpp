#include "masters/sectors.h"

#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "masters/regionrules.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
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
    setObjectName(QStringLiteral("Sectors"));
    setWindowTitle(QStringLiteral("Business Sectors"));
    removeMinMaxButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MasterWidgets::heading(QStringLiteral("BUSINESS SECTORS"), this));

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
    const auto makeButton = [&](const QString &text, const QString &name) {
        QPushButton *b = MasterWidgets::button(text, name, this);
        buttons->addWidget(b);
        return b;
    };
    AddBttn = makeButton(QStringLiteral("Add"), QStringLiteral("AddBttn"));
    SaveBttn = makeButton(QStringLiteral("Save"), QStringLiteral("SaveBttn"));
    CancelBttn = makeButton(QStringLiteral("Cancel"), QStringLiteral("CancelBttn"));
    DelBttn = makeButton(QStringLiteral("Delete"), QStringLiteral("DelBttn"));
    right->addLayout(buttons);
    right->addStretch();
    body->addLayout(right, 3);
    layout->addLayout(body, 1);

    connect(LocList, &QListWidget::currentRowChanged, this, [this](int index) {
        if (ListBinding::moveTo(Locations, LocList, index, QStringLiteral("SectorID")))
            showRow();
    });
    connect(LocName, &QLineEdit::textChanged, this, [this] {
        if (!mShowing)
            setBrowsing(false);
    });
    connect(AddBttn, &QPushButton::clicked, this, [this] { AddBttn_Click(); });
    connect(SaveBttn, &QPushButton::clicked, this, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, [this] { CancelBttn_Click(); });
    connect(DelBttn, &QPushButton::clicked, this, [this] { DelBttn_Click(); });

    QString error;
    if (!Locations.open(Parent::instance()->MDXconn, QStringLiteral("SELECT * FROM bizsectors ORDER BY SectorName"),
                        {}, LockType::Optimistic, &error))
        Messages::critical(this, error, windowTitle());
    refillList();
    Locations.moveFirst();
    showRow();
    setBrowsing(true);
}

Sectors::~Sectors() = default;

void Sectors::refillList()
{
    fillList(LocList, Locations, QStringLiteral("SectorName"), QStringLiteral("SectorID"));
}

void Sectors::showRow()
{
    mShowing = true;
    const bool has = Locations.isOpen() && !Locations.eof() && !Locations.bof();
    LocName->setText(has ? Locations.value(QStringLiteral("SectorName")).toString() : QString());
    LID->setText(has ? Locations.value(QStringLiteral("SectorID")).toString() : QString());
    ListBinding::selectCurrent(LocList, Locations, QStringLiteral("SectorID"));
    mShowing = false;
}

void Sectors::setBrowsing(bool browsing)
{
    LocList->setEnabled(browsing);
    AddBttn->setEnabled(browsing);
    DelBttn->setEnabled(browsing);
}

void Sectors::AddBttn_Click()
{
    setBrowsing(false);
    Locations.addNew();
    showRow();
}

void Sectors::SaveBttn_Click()
{
    if (MasterWidgets::refused(this, RegionRules::checkSectorSave(LocName->text(), LID->text())))
        return;
    if (!Locations.isOpen() || Locations.eof() || Locations.bof())
        return; // no sector shown and none added
    QString error;
    if (!Locations.update({QStringLiteral("SectorName")}, {LocName->text()}, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return;
    }
    refillList();
    showRow();
    setBrowsing(true);
}

void Sectors::CancelBttn_Click()
{
    if (Locations.isOpen())
        Locations.requery();
    refillList();
    Locations.moveFirst();
    showRow();
    setBrowsing(true);
}

void Sectors::DelBttn_Click()
{
    if (!Locations.isOpen() || Locations.eof() || Locations.bof())
        return;
    if (MasterWidgets::refused(this, RegionRules::checkSectorDelete(Parent::instance()->MDXconn, LID->text()))
        || !MasterWidgets::confirmDelete(this, Locations, QStringLiteral("Are you sure, you want to delete this sector?")))
        return;
    refillList();
    showRow();
}

void Sectors::done(int result)
{
    Locations.close(); // an unsaved name or new row is dropped, never written
    QDialog::done(result);
}

} // namespace meridex
