#include "masters/accounteditor.h"

#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "platform/ui/boxfilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The controls and layout of the sub type and account panels.

namespace meridex {

namespace {

QLineEdit *textBox(const QString &name, QWidget *parent, int maxLength = 255)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength > 0 ? maxLength : 32767);
    return box;
}

void makeReadOnlyCode(QLineEdit *box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    box->setMaxLength(100);
}

} // namespace

void AccountEditor::buildSubTypePanel()
{
    L2Frame = new QGroupBox(mGroup.subFrameCaption, this);
    L2Frame->setObjectName(QStringLiteral("L2Frame"));
    auto *row = new QHBoxLayout(L2Frame);

    L2List = new QListWidget(L2Frame);
    L2List->setObjectName(QStringLiteral("L2List"));
    row->addWidget(L2List, 2);

    auto *fields = new QFormLayout;
    SubCode = textBox(QStringLiteral("SubCode"), L2Frame);
    makeReadOnlyCode(SubCode);
    SubCatCodeTxt = textBox(QStringLiteral("SubCatCodeTxt"), L2Frame);
    selectAllOnFocus(SubCatCodeTxt);
    fields->addRow(mGroup.subCodeCaption, SubCode);
    fields->addRow(mGroup.subNameCaption, SubCatCodeTxt);
    row->addLayout(fields, 3);

    auto *buttons = new QVBoxLayout;
    const MasterWidgets::EditButtons edit = MasterWidgets::editButtons(L2Frame, buttons, QStringLiteral("2"));
    AddBttn2 = edit.add;
    SaveBttn2 = edit.save;
    CancelBttn2 = edit.cancel;
    DelBttn2 = edit.del;
    PrintBttn[1] = MasterWidgets::button(QStringLiteral("Chart"), QStringLiteral("PrintBttn1"), L2Frame);
    buttons->addWidget(PrintBttn[1]);
    buttons->addStretch();
    row->addLayout(buttons);
    mLayout->addWidget(L2Frame);

    setTabOrder(L2List, AddBttn2);
    setTabOrder(AddBttn2, SubCatCodeTxt);
    setTabOrder(SubCatCodeTxt, SaveBttn2);

    connect(SubCode, &QLineEdit::textChanged, this, [this] { SubCode_Change(); });
    connect(AddBttn2, &QPushButton::clicked, this, [this] { AddBttn2_Click(); });
    connect(SaveBttn2, &QPushButton::clicked, this, [this] { SaveBttn2_Click(); });
    connect(CancelBttn2, &QPushButton::clicked, this, [this] { CancelBttn2_Click(); });
    connect(DelBttn2, &QPushButton::clicked, this, [this] { DelBttn2_Click(); });
    connect(PrintBttn[1], &QPushButton::clicked, this, [this] { PrintBttn_Click(1); });
}

void AccountEditor::buildAccountPanel()
{
    L3Frame = new QGroupBox(mGroup.accountFrameCaption, this);
    L3Frame->setObjectName(QStringLiteral("L3Frame"));
    auto *row = new QHBoxLayout(L3Frame);

    L3List = new QListWidget(L3Frame);
    L3List->setObjectName(QStringLiteral("L3List"));
    row->addWidget(L3List, 2);

    auto *fields = new QFormLayout;
    mAccountFields = fields;
    AccCode = textBox(QStringLiteral("AccCode"), L3Frame);
    makeReadOnlyCode(AccCode);
    AccCodeTxt = textBox(QStringLiteral("AccCodeTxt"), L3Frame);
    selectAllOnFocus(AccCodeTxt);
    if (mGroup.buildsBankName()) {
        AccCodeTxt->setReadOnly(true);
        AccCodeTxt->setFocusPolicy(Qt::ClickFocus);
    }
    const auto addRow = [&](const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, L3Frame);
        label->setObjectName(QStringLiteral("CodeLbl%1").arg(CodeLbl.size()));
        CodeLbl.append(label);
        fields->addRow(label, control);
    };
    addRow(QStringLiteral("Account Code"), AccCode);
    addRow(QStringLiteral("Account Name"), AccCodeTxt);

    const int boxCount = mGroup.kind == AccountGroupKind::Chart ? 19 : 15;
    for (int i = 0; i < boxCount; ++i) {
        QLineEdit *box = textBox(QStringLiteral("AccBox%1").arg(i), L3Frame, 0);
        box->hide();
        selectAllOnFocus(box);
        AccBox.append(box);
    }
    AccDefault = new QCheckBox(L3Frame);
    AccDefault->setObjectName(QStringLiteral("AccDefault"));
    AccDefault->hide();

    QWidget *previous = AccCodeTxt;
    for (const AccountField &field : mGroup.fields) {
        QWidget *control = nullptr;
        if (field.control.startsWith(QLatin1String("AccBox"))) {
            QLineEdit *box = AccBox.at(field.control.mid(6).toInt());
            box->setMaxLength(field.maxLength > 0 ? field.maxLength : 32767);
            box->show();
            control = box;
        } else {
            auto *combo = new QComboBox(L3Frame);
            combo->setObjectName(field.control);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            if (field.control == QLatin1String("RegionList1"))
                RegionList1 = combo;
            else if (field.control == QLatin1String("RegionList2"))
                RegionList2 = combo;
            else if (field.control == QLatin1String("SectorList"))
                SectorList = combo;
            else
                EmpList = combo;
            control = combo;
        }
        addRow(field.caption, control);
        setTabOrder(previous, control);
        previous = control;
    }
    if (mGroup.kind == AccountGroupKind::Customers) {
        AccBox.at(12)->setAlignment(Qt::AlignRight);
        acceptNumericKeysOnly(AccBox.at(12)); // digits and one decimal point
    }
    row->addLayout(fields, 3);

    auto *buttons = new QVBoxLayout;
    const MasterWidgets::EditButtons edit = MasterWidgets::editButtons(L3Frame, buttons, QStringLiteral("3"));
    AddBttn3 = edit.add;
    SaveBttn3 = edit.save;
    CancelBttn3 = edit.cancel;
    DelBttn3 = edit.del;
    FindBttn = MasterWidgets::button(QStringLiteral("Find"), QStringLiteral("FindBttn"), L3Frame);
    PrintBttn[2] = MasterWidgets::button(QStringLiteral("Chart"), QStringLiteral("PrintBttn2"), L3Frame);
    for (QPushButton *b : {FindBttn, PrintBttn[2]})
        buttons->addWidget(b);
    buttons->addStretch();
    row->addLayout(buttons);
    mLayout->addWidget(L3Frame, 1);

    setTabOrder(L3List, AddBttn3);
    setTabOrder(AddBttn3, mGroup.fields.isEmpty() ? static_cast<QWidget *>(AccCodeTxt)
                                                  : L3Frame->findChild<QWidget *>(mGroup.fields.first().control));
    setTabOrder(previous, SaveBttn3);

    if (RegionList1)
        connect(RegionList1, &QComboBox::editTextChanged, this, [this] { regionChanged(); });
    connect(AddBttn3, &QPushButton::clicked, this, [this] { AddBttn3_Click(); });
    connect(SaveBttn3, &QPushButton::clicked, this, [this] { SaveBttn3_Click(); });
    connect(CancelBttn3, &QPushButton::clicked, this, [this] { CancelBttn3_Click(); });
    connect(DelBttn3, &QPushButton::clicked, this, [this] { DelBttn3_Click(); });
    connect(FindBttn, &QPushButton::clicked, this, [this] { FindBttn_Click(); });
    connect(PrintBttn[2], &QPushButton::clicked, this, [this] { PrintBttn_Click(2); });
}

} // namespace meridex
