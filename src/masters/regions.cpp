#include "masters/regions.h"

#include "masters/masterwidgets.h"
#include "masters/regionrules.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("Regions"), WindowKind::Modal, [] { return new Regions; });

// The controls of one level's panel: its frame, list, name box, hidden code box and buttons.
struct Level
{
    QGroupBox *&frame;
    QListWidget *&list;
    QLineEdit *&name;
    QLineEdit *&code;
    QPushButton *&add;
    QPushButton *&save;
    QPushButton *&cancel;
    QPushButton *&del;
};

// Builds level number's panel (1 regions, 2 sub regions) into layout; the name box and the
// code box are named nameObject and codeObject, the name is at most maxLength long.
void makeLevel(QWidget *owner, QBoxLayout *layout, int number, const QString &caption, const QString &nameObject,
               const QString &codeObject, int maxLength, const Level &level)
{
    level.frame = new QGroupBox(caption, owner);
    level.frame->setObjectName(QStringLiteral("L%1Frame").arg(number));
    auto *row = new QHBoxLayout(level.frame);
    level.list = new QListWidget(level.frame);
    level.list->setObjectName(QStringLiteral("L%1List").arg(number));
    row->addWidget(level.list, 2);
    auto *fields = new QFormLayout;
    level.name = new QLineEdit(level.frame);
    level.name->setObjectName(nameObject);
    level.name->setMaxLength(maxLength);
    selectAllOnFocus(level.name);
    level.code = new QLineEdit(level.frame);
    level.code->setObjectName(codeObject);
    level.code->setReadOnly(true);
    level.code->hide();
    fields->addRow(caption, level.name);
    row->addLayout(fields, 3);
    auto *column = new QVBoxLayout;
    const MasterWidgets::EditButtons buttons =
        MasterWidgets::editButtons(level.frame, column, number == 1 ? QString() : QString::number(number));
    level.add = buttons.add;
    level.save = buttons.save;
    level.cancel = buttons.cancel;
    level.del = buttons.del;
    column->addStretch();
    row->addLayout(column);
    layout->addWidget(level.frame);
}

} // namespace

Regions::Regions(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = MasterWidgets::setUpWindow(this, QStringLiteral("Regions"), QStringLiteral("Regions"),
                                                     QStringLiteral("REGIONS"));

    makeLevel(this, layout, 1, QStringLiteral("Main Region"), QStringLiteral("CatCodeTxt"), QStringLiteral("CatCode"), 255,
              {L1Frame, L1List, CatCodeTxt, CatCode, AddBttn, SaveBttn, CancelBttn, DelBttn});
    makeLevel(this, layout, 2, QStringLiteral("Sub Region"), QStringLiteral("SubCatCodeTxt"), QStringLiteral("SubCatCode"),
              100, {L2Frame, L2List, SubCatCodeTxt, SubCatCode, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2});

    mRegions = {&R1Rst, L1List, QStringLiteral("Region1Name"), QStringLiteral("Region1ID"), AddBttn, DelBttn,
                [this] { showRegion(); }};
    mSubRegions = {&R2Rst, L2List, QStringLiteral("Region2Name"), QStringLiteral("Region2ID"), AddBttn2, DelBttn2,
                   [this] { showSubRegion(); }};
    for (ListPanel *level : {&mRegions, &mSubRegions}) {
        level->selectsPendingRow = false;
        level->follow();
    }
    connect(CatCode, &QLineEdit::textChanged, this, [this] { CatCode_Change(); });
    connect(AddBttn, &QPushButton::clicked, this, [this] { AddBttn_Click(); });
    connect(SaveBttn, &QPushButton::clicked, this, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, [this] { CancelBttn_Click(); });
    connect(DelBttn, &QPushButton::clicked, this, [this] { DelBttn_Click(); });
    connect(AddBttn2, &QPushButton::clicked, this, [this] { AddBttn2_Click(); });
    connect(SaveBttn2, &QPushButton::clicked, this, [this] { SaveBttn2_Click(); });
    connect(CancelBttn2, &QPushButton::clicked, this, [this] { CancelBttn2_Click(); });
    connect(DelBttn2, &QPushButton::clicked, this, [this] { DelBttn2_Click(); });

    // Load: region 1 is reserved and never listed.
    mRegions.open(this, Parent::instance()->MDXconn,
                  QStringLiteral("SELECT * FROM Regions1 WHERE Region1ID > 1 ORDER BY Region1Name"), {}, false);
    CatCode_Change();
    EnableLevel2Frame();
    AddingLevel1 = false;
    AddingLevel2 = false;
}

Regions::~Regions() = default;

void Regions::EnableLevel2Frame()
{
    L2Frame->setEnabled(mRegions.rowCount() > 0);
}

void Regions::showRegion()
{
    const bool has = mRegions.hasRow();
    CatCodeTxt->setText(has ? R1Rst.value(QStringLiteral("Region1Name")).toString() : QString());
    CatCode->setText(has ? R1Rst.value(QStringLiteral("Region1ID")).toString() : QString());
    mRegions.selectCurrent();
}

void Regions::showSubRegion()
{
    const bool has = mSubRegions.hasRow();
    SubCatCodeTxt->setText(has ? R2Rst.value(QStringLiteral("Region2Name")).toString() : QString());
    SubCatCode->setText(has ? R2Rst.value(QStringLiteral("Region2ID")).toString() : QString());
    mSubRegions.selectCurrent();
}

void Regions::CatCode_Change()
{
    const QString code = CatCode->text();
    mSubRegions.open(this, Parent::instance()->MDXconn,
                     QStringLiteral("SELECT * FROM Regions2 WHERE Region1ID = ? ORDER BY Region2Name"),
                     {code.isEmpty() ? 0 : code.toLongLong()}, false);
    EnableLevel2Frame();
}

void Regions::AddBttn_Click()
{
    R1Rst.addNew();
    mRegions.fill();
    showRegion();
    AddingLevel1 = true;
    L2Frame->setEnabled(false);
    mRegions.setBrowsing(false);
    CatCodeTxt->setFocus();
}

void Regions::SaveBttn_Click()
{
    const CheckResult check = RegionRules::checkRegionSave(mRegions.rowCount() > 0, AddingLevel1, CatCodeTxt->text());
    if (MasterWidgets::refused(this, check))
        return;
    // A new region now has its code, which loads its (empty) sub regions.
    if (mRegions.write(this, {QStringLiteral("Region1Name")}, {CatCodeTxt->text()}))
        endRegionEdit();
}

void Regions::CancelBttn_Click()
{
    if (mRegions.cancel(this))
        endRegionEdit();
}

void Regions::endRegionEdit()
{
    mRegions.setBrowsing(true);
    AddingLevel1 = false;
    EnableLevel2Frame();
    L1List->setFocus();
}

void Regions::DelBttn_Click()
{
    if (mRegions.erase(this, RegionRules::checkRegionDelete(mRegions.rowCount() > 0, mSubRegions.rowCount() > 0),
                       QStringLiteral("Are you sure, you want to delete this selected region?")))
        EnableLevel2Frame();
}

void Regions::AddBttn2_Click()
{
    R2Rst.addNew();
    mSubRegions.fill();
    showSubRegion();
    AddingLevel2 = true;
    L1Frame->setEnabled(false);
    mSubRegions.setBrowsing(false);
    SubCatCodeTxt->setFocus();
}

void Regions::SaveBttn2_Click()
{
    const CheckResult check =
        RegionRules::checkSubRegionSave(mSubRegions.rowCount() > 0, AddingLevel2, SubCatCodeTxt->text());
    if (MasterWidgets::refused(this, check))
        return;
    if (mSubRegions.write(this, {QStringLiteral("Region2Name"), QStringLiteral("Region1ID")},
                          {SubCatCodeTxt->text(), CatCode->text().toLongLong()}))
        endSubRegionEdit();
}

void Regions::CancelBttn2_Click()
{
    if (mSubRegions.cancel(this))
        endSubRegionEdit();
}

void Regions::endSubRegionEdit()
{
    mSubRegions.setBrowsing(true);
    L1Frame->setEnabled(true);
    L2List->setFocus();
    AddingLevel2 = false;
}

void Regions::DelBttn2_Click()
{
    const QString name = mSubRegions.hasRow() ? R2Rst.originalValue(QStringLiteral("Region2Name")).toString() : QString();
    const CheckResult check = RegionRules::checkSubRegionDelete(Parent::instance()->MDXconn, mSubRegions.rowCount() > 0,
                                                                SubCatCode->text().toLongLong(), name);
    mSubRegions.erase(this, check,
                      QStringLiteral("Are you sure, you want to delete this selected sub region, %1?").arg(name));
}

void Regions::done(int result)
{
    // Pending rows and edits live in memory only: closing drops them.
    R2Rst.close();
    R1Rst.close();
    QDialog::done(result);
}

} // namespace meridex
