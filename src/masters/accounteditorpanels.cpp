/*
 * Creates the widgets of both panels, stores them in the editor's public members and connects
 * their signals. The sub type panel is built first, because the account panel continues its tab
 * order. Which account boxes are visible, and which look-up lists exist, follows from the group's
 * field list. Object names matter beyond display: the field list and the focus rule refer to
 * controls by them.
 */
#include "masters/accounteditor.h"

#include "platform/ui/boxfilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The controls and layout of the sub type and account panels.

namespace meridex {

namespace {

// A length of 0 or less means no particular limit and becomes 32767, the usual maximum of a
// QLineEdit.
QLineEdit *textBox(const QString &name, QWidget *parent, int maxLength = 255)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength > 0 ? maxLength : 32767);
    return box;
}

// A box of several lines with a vertical scroll bar; Tab moves on to the next field.
QPlainTextEdit *linesBox(const QString &name, QWidget *parent, int maxLength)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for three lines of text, the frame at top and bottom, and 8 pixels of margin.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 2 * box->frameWidth() + 8);
    // A QPlainTextEdit has no maximum length property, so the limit is applied by a helper.
    limitLength(box, maxLength > 0 ? maxLength : 32767);
    selectAllOnFocus(box);
    return box;
}

// The user cannot type here, but setText() still works, which is how proposed codes arrive.
void makeReadOnlyCode(QLineEdit *box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    box->setMaxLength(100);
}

} // namespace

void AccountEditor::buildSubTypePanel()
{
    const PanelBox box = panelBox(mLayout, mGroup.subFrameCaption, QStringLiteral("L2Frame"),
                                  QStringLiteral("L2List"), QStringLiteral("2"));
    // Must come before the boxes are made, because it sets L2Frame, their parent, from the new
    // panel.
    takeLevel2(box);
    SubCode = textBox(QStringLiteral("SubCode"), L2Frame);
    makeReadOnlyCode(SubCode);
    SubCatCodeTxt = textBox(QStringLiteral("SubCatCodeTxt"), L2Frame);
    selectAllOnFocus(SubCatCodeTxt);
    box.fields->addRow(mGroup.subCodeCaption, SubCode);
    box.fields->addRow(mGroup.subNameCaption, SubCatCodeTxt);
    PrintBttn[1] = button(QStringLiteral("Chart"), QStringLiteral("PrintBttn1"), L2Frame);
    box.buttons->addWidget(PrintBttn[1]);
    box.buttons->addStretch();
    mLayout->setStretchFactor(L2Frame, 0);

    chainTabOrder(
        {L2List, AddBttn2, SubCatCodeTxt, SaveBttn2, CancelBttn2, DelBttn2, PrintBttn[1]});
    // textChanged also fires when the program sets the text, so moving to another sub type row
    // loads its accounts just as a proposed code does.
    connect(SubCode, &QLineEdit::textChanged, this, [this] { SubCode_Change(); });
    connect(PrintBttn[1], &QPushButton::clicked, this, [this] { PrintBttn_Click(1); });
}

void AccountEditor::buildAccountPanel()
{
    const PanelBox box = panelBox(mLayout, mGroup.accountFrameCaption, QStringLiteral("L3Frame"),
                                  QStringLiteral("L3List"), QStringLiteral("3"));
    takeLevel3(box);
    mAccountFields = box.fields;
    AccCode = textBox(QStringLiteral("AccCode"), L3Frame);
    makeReadOnlyCode(AccCode);
    AccCodeTxt = textBox(QStringLiteral("AccCodeTxt"), L3Frame);
    selectAllOnFocus(AccCodeTxt);
    // The name is composed by buildBankName(), so it is shown but not typed.
    if (mGroup.buildsBankName()) {
        AccCodeTxt->setReadOnly(true);
        AccCodeTxt->setFocusPolicy(Qt::ClickFocus);
    }
    const auto addRow = [&](const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, L3Frame);
        // Labels are numbered as they are added: 0 and 1 for code and name, then the group's
        // fields in order.
        label->setObjectName(QStringLiteral("CodeLbl%1").arg(CodeLbl.size()));
        CodeLbl.append(label);
        mAccountFields->addRow(label, control);
    };
    addRow(QStringLiteral("Account Code"), AccCode);
    addRow(QStringLiteral("Account Name"), AccCodeTxt);

    // The boxes the group shows are made as its fields say; the others are hidden text boxes
    // that carry their columns unchanged.
    const int boxCount = mGroup.kind == AccountGroupKind::Chart ? 19 : 15;
    // Each box is appended at the index its name carries, and hidden ones are created too, since
    // other methods reach them by number, as in AccBox.at(12).
    for (int i = 0; i < boxCount; ++i) {
        const QString name = QStringLiteral("AccBox%1").arg(i);
        const auto shown =
            std::find_if(mGroup.fields.begin(), mGroup.fields.end(),
                         [&](const AccountField &field) { return field.control == name; });
        QWidget *control = nullptr;
        if (shown != mGroup.fields.end() && shown->multiLine) {
            control = linesBox(name, L3Frame, shown->maxLength);
        } else {
            // A hidden box gets length 0 and so the widest limit, which avoids cutting a stored
            // value that passes through it at save.
            QLineEdit *line =
                textBox(name, L3Frame, shown != mGroup.fields.end() ? shown->maxLength : 0);
            selectAllOnFocus(line);
            control = line;
        }
        control->setVisible(shown != mGroup.fields.end());
        AccBox.append(control);
    }
    // Hidden, yet it carries the account's default mark from the loaded row to the checks and the
    // save.
    AccDefault = new QCheckBox(L3Frame);
    AccDefault->setObjectName(QStringLiteral("AccDefault"));
    AccDefault->hide();

    QList<QWidget *> order = {L3List, AddBttn3, AccCodeTxt};
    for (const AccountField &field : mGroup.fields) {
        QWidget *control = nullptr;
        if (field.control.startsWith(QLatin1String("AccBox"))) {
            // The number follows the six letters of the prefix: "AccBox12" gives 12.
            control = AccBox.at(field.control.mid(6).toInt());
        } else {
            auto *combo = new QComboBox(L3Frame);
            combo->setObjectName(field.control);
            combo->setEditable(true);
            // Typed text can be used to search but does not become a new row. Whether it matches a
            // listed row is tested at save.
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
        order << control;
    }
    if (mGroup.kind == AccountGroupKind::Customers) {
        // The cast relies on box 12 being a single-line field; a multi-line one would be a
        // different widget class.
        auto *creditLimit = static_cast<QLineEdit *>(AccBox.at(12));
        creditLimit->setAlignment(Qt::AlignRight);
        acceptNumericKeysOnly(creditLimit); // digits and one decimal point
    }
    if (mGroup.buildsBankName()) {
        // textEdited fires for typing but not for setText(), so showing a stored account does not
        // recompose its name.
        for (int box : {4, 13}) {
            connect(static_cast<QLineEdit *>(AccBox.at(box)), &QLineEdit::textEdited, this,
                    [this] { buildBankName(); });
        }
    }

    FindBttn = button(QStringLiteral("Find"), QStringLiteral("FindBttn"), L3Frame);
    PrintBttn[2] = button(QStringLiteral("Chart"), QStringLiteral("PrintBttn2"), L3Frame);
    for (QPushButton *b : {FindBttn, PrintBttn[2]})
        box.buttons->addWidget(b);
    box.buttons->addStretch();

    // AccCode is absent from the order because it takes focus by click alone. The look-ups stand
    // where the group lists them.
    order << SaveBttn3 << CancelBttn3 << DelBttn3 << FindBttn << PrintBttn[2];
    // Joins the two panels: Tab leaves the last button of the sub type panel for the account list.
    chainTabOrder({PrintBttn[1], L3List});
    chainTabOrder(order);

    // Null for groups without a region list. The signal covers both typed text and a choice from
    // the list, so the sub regions follow either.
    if (RegionList1)
        connect(RegionList1, &QComboBox::editTextChanged, this, [this] { regionChanged(); });
    connect(FindBttn, &QPushButton::clicked, this, [this] { FindBttn_Click(); });
    connect(PrintBttn[2], &QPushButton::clicked, this, [this] { PrintBttn_Click(2); });
}

} // namespace meridex
