#include "masters/regions.h"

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

bool hasRow(const RecordSet &rows)
{
    return rows.isOpen() && !rows.eof() && !rows.bof();
}

int rowCount(const RecordSet &rows)
{
    return rows.isOpen() ? rows.recordCount() : 0;
}

// One panel: list, name box, hidden code box and the four buttons.
QGroupBox *panel(QWidget *owner, const QString &frameName, const QString &caption, const QString &nameCaption,
                 const QString &suffix, QListWidget *&list, QLineEdit *&name, QLineEdit *&code, QPushButton *(&buttons)[4])
{
    auto *frame = new QGroupBox(caption, owner);
    frame->setObjectName(frameName);
    auto *row = new QHBoxLayout(frame);
    list = new QListWidget(frame);
    list->setObjectName(QStringLiteral("L%1List").arg(suffix.isEmpty() ? QStringLiteral("1") : QStringLiteral("2")));
    row->addWidget(list, 2);
    auto *fields = new QFormLayout;
    name = new QLineEdit(frame);
    code = new QLineEdit(frame);
    code->setReadOnly(true);
    code->hide();
    fields->addRow(nameCaption, name);
    row->addLayout(fields, 3);
    auto *column = new QVBoxLayout;
    const QString texts[] = {QStringLiteral("Add"), QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Delete")};
    const QString names[] = {QStringLiteral("AddBttn"), QStringLiteral("SaveBttn"), QStringLiteral("CancelBttn"), QStringLiteral("DelBttn")};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = MasterWidgets::button(texts[i], names[i] + suffix, frame);
        column->addWidget(buttons[i]);
    }
    column->addStretch();
    row->addLayout(column);
    return frame;
}

} // namespace

Regions::Regions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Regions"));
    setWindowTitle(QStringLiteral("Regions"));
    removeMinMaxButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MasterWidgets::heading(QStringLiteral("REGIONS"), this));

    QPushButton *first[4];
    L1Frame = panel(this, QStringLiteral("L1Frame"), QStringLiteral("Main Region"), QStringLiteral("Main Region"), {},
                    L1List, CatCodeTxt, CatCode, first);
    CatCodeTxt->setObjectName(QStringLiteral("CatCodeTxt"));
    CatCodeTxt->setMaxLength(255);
    CatCode->setObjectName(QStringLiteral("CatCode"));
    AddBttn = first[0];
    SaveBttn = first[1];
    CancelBttn = first[2];
    DelBttn = first[3];
    QPushButton *second[4];
    L2Frame = panel(this, QStringLiteral("L2Frame"), QStringLiteral("Sub Region"), QStringLiteral("Sub Region"),
                    QStringLiteral("2"), L2List, SubCatCodeTxt, SubCatCode, second);
    SubCatCodeTxt->setObjectName(QStringLiteral("SubCatCodeTxt"));
    SubCatCodeTxt->setMaxLength(100);
    SubCatCode->setObjectName(QStringLiteral("SubCatCode"));
    AddBttn2 = second[0];
    SaveBttn2 = second[1];
    CancelBttn2 = second[2];
    DelBttn2 = second[3];
    layout->addWidget(L1Frame);
    layout->addWidget(L2Frame);
    selectAllOnFocus(CatCodeTxt);
    selectAllOnFocus(SubCatCodeTxt);

    connect(L1List, &QListWidget::currentRowChanged, this, [this](int index) {
        if (ListBinding::moveTo(R1Rst, L1List, index, QStringLiteral("Region1ID")))
            showRegion();
    });
    connect(L2List, &QListWidget::currentRowChanged, this, [this](int index) {
        if (ListBinding::moveTo(R2Rst, L2List, index, QStringLiteral("Region2ID")))
            showSubRegion();
    });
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
    QString error;
    if (!R1Rst.open(Parent::instance()->MDXconn,
                    QStringLiteral("SELECT * FROM Regions1 WHERE Region1ID > 1 ORDER BY Region1Name"), {},
                    LockType::Optimistic, &error))
        Messages::critical(this, error, windowTitle());
    refillRegions();
    R1Rst.moveFirst();
    showRegion();
    CatCode_Change();
    EnableLevel2Frame();
    AddingLevel1 = false;
    AddingLevel2 = false;
}

Regions::~Regions() = default;

void Regions::EnableLevel2Frame()
{
    L2Frame->setEnabled(rowCount(R1Rst) > 0);
}

void Regions::refillRegions()
{
    fillList(L1List, R1Rst, QStringLiteral("Region1Name"), QStringLiteral("Region1ID"));
}

void Regions::refillSubRegions()
{
    fillList(L2List, R2Rst, QStringLiteral("Region2Name"), QStringLiteral("Region2ID"));
}

void Regions::showRegion()
{
    const bool has = hasRow(R1Rst);
    CatCodeTxt->setText(has ? R1Rst.value(QStringLiteral("Region1Name")).toString() : QString());
    CatCode->setText(has ? R1Rst.value(QStringLiteral("Region1ID")).toString() : QString());
    ListBinding::selectCurrent(L1List, R1Rst, QStringLiteral("Region1ID"));
}

void Regions::showSubRegion()
{
    const bool has = hasRow(R2Rst);
    SubCatCodeTxt->setText(has ? R2Rst.value(QStringLiteral("Region2Name")).toString() : QString());
    SubCatCode->setText(has ? R2Rst.value(QStringLiteral("Region2ID")).toString() : QString());
    ListBinding::selectCurrent(L2List, R2Rst, QStringLiteral("Region2ID"));
}

void Regions::CatCode_Change()
{
    const QString code = CatCode->text();
    QString error;
    if (!R2Rst.open(Parent::instance()->MDXconn,
                    QStringLiteral("SELECT * FROM Regions2 WHERE Region1ID = ? ORDER BY Region2Name"),
                    {code.isEmpty() ? 0 : code.toLongLong()}, LockType::Optimistic, &error))
        Messages::critical(this, error, windowTitle());
    refillSubRegions();
    R2Rst.moveFirst();
    showSubRegion();
    EnableLevel2Frame();
}

void Regions::AddBttn_Click()
{
    R1Rst.addNew();
    refillRegions();
    showRegion();
    AddingLevel1 = true;
    L2Frame->setEnabled(false);
    L1List->setEnabled(false);
    AddBttn->setEnabled(false);
    DelBttn->setEnabled(false);
    CatCodeTxt->setFocus();
}

void Regions::SaveBttn_Click()
{
    const CheckResult check = RegionRules::checkRegionSave(rowCount(R1Rst) > 0, AddingLevel1, CatCodeTxt->text());
    if (MasterWidgets::refused(this, check))
        return;
    QString error;
    if (!R1Rst.update({QStringLiteral("Region1Name")}, {CatCodeTxt->text()}, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return;
    }
    refillRegions();
    showRegion(); // a new region now has its code, which loads its (empty) sub regions
    endRegionEdit();
}

void Regions::CancelBttn_Click()
{
    if (rowCount(R1Rst) == 0)
        return;
    ListBinding::reread(R1Rst, QStringLiteral("Region1ID"),
                        AddingLevel1 ? QVariant() : QVariant(CatCode->text().toLongLong()));
    refillRegions();
    showRegion();
    endRegionEdit();
}

void Regions::endRegionEdit()
{
    L1List->setEnabled(true);
    AddBttn->setEnabled(true);
    DelBttn->setEnabled(true);
    AddingLevel1 = false;
    EnableLevel2Frame();
    L1List->setFocus();
}

void Regions::DelBttn_Click()
{
    const CheckResult check = RegionRules::checkRegionDelete(rowCount(R1Rst) > 0, rowCount(R2Rst) > 0);
    if (MasterWidgets::refused(this, check))
        return;
    if (!MasterWidgets::confirmDelete(this, R1Rst, QStringLiteral("Are you sure, you want to delete this selected region?")))
        return;
    refillRegions();
    showRegion();
    EnableLevel2Frame();
}

void Regions::AddBttn2_Click()
{
    R2Rst.addNew();
    refillSubRegions();
    showSubRegion();
    AddingLevel2 = true;
    L1Frame->setEnabled(false);
    L2List->setEnabled(false);
    AddBttn2->setEnabled(false);
    DelBttn2->setEnabled(false);
    SubCatCodeTxt->setFocus();
}

void Regions::SaveBttn2_Click()
{
    const CheckResult check = RegionRules::checkSubRegionSave(rowCount(R2Rst) > 0, AddingLevel2, SubCatCodeTxt->text());
    if (MasterWidgets::refused(this, check))
        return;
    QString error;
    if (!R2Rst.update({QStringLiteral("Region2Name"), QStringLiteral("Region1ID")},
                      {SubCatCodeTxt->text(), CatCode->text().toLongLong()}, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return;
    }
    refillSubRegions();
    showSubRegion();
    endSubRegionEdit();
}

void Regions::CancelBttn2_Click()
{
    if (rowCount(R2Rst) == 0)
        return;
    ListBinding::reread(R2Rst, QStringLiteral("Region2ID"),
                        AddingLevel2 ? QVariant() : QVariant(SubCatCode->text().toLongLong()));
    refillSubRegions();
    showSubRegion();
    endSubRegionEdit();
}

void Regions::endSubRegionEdit()
{
    L2List->setEnabled(true);
    AddBttn2->setEnabled(true);
    DelBttn2->setEnabled(true);
    L1Frame->setEnabled(true);
    L2List->setFocus();
    AddingLevel2 = false;
}

void Regions::DelBttn2_Click()
{
    const QString name = hasRow(R2Rst) ? R2Rst.originalValue(QStringLiteral("Region2Name")).toString() : QString();
    const CheckResult check = RegionRules::checkSubRegionDelete(Parent::instance()->MDXconn, rowCount(R2Rst) > 0,
                                                                SubCatCode->text().toLongLong(), name);
    if (MasterWidgets::refused(this, check))
        return;
    if (!MasterWidgets::confirmDelete(this, R2Rst,
                                      QStringLiteral("Are you sure, you want to delete this selected sub region, %1?").arg(name)))
        return;
    refillSubRegions();
    showSubRegion();
}

void Regions::done(int result)
{
    // Pending rows and edits live in memory only: closing drops them.
    R2Rst.close();
    R1Rst.close();
    QDialog::done(result);
}

} // namespace meridex
