/*
 * Builds one print settings window for each kind of document from a description of its columns,
 * options and session members, so the kinds share this code. The constructor lays out the controls
 * and then loads the company's stored pair into them. What the controls show right after loading
 * is kept as a baseline, and an edit is any difference from it. A save goes through the choice,
 * the database and the session in that order, and then moves the baseline, which lets the shared
 * frame close without its question.
 */
#include "admin/printsettingswindow.h"

#include "domain/session.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

constexpr int MarginDigits = 4;

// Adds one modal window per kind under the kind's own name. Each factory captures its kind by
// value, so it does not depend on the loop's reference when a window is created later.
bool registerAll()
{
    for (const PrintSettings::Kind &kind : PrintSettings::kinds())
        WindowRegistry::add(kind.window, WindowKind::Modal,
                            [kind] { return new DocumentPrintSettings(kind); });
    return true;
}

// Initialising this constant is what runs the registration, before any code here asks for a
// window.
const bool registeredPrintSettings = registerAll();

} // namespace

DocumentPrintSettings::DocumentPrintSettings(const PrintSettings::Kind &kind, QWidget *parent)
    : SettingsDialog(kind.caption, kind.heading), mKind(kind)
{
    Q_UNUSED(registeredPrintSettings);
    // The frame's constructor takes no parent, so it is set here. The window flags are passed
    // along because setParent without them would turn the dialog into a child widget inside the
    // parent.
    if (parent)
        setParent(parent, windowFlags());
    removeMinMaxButtons(this);
    Label2 = Title;
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    QGridLayout *grid = body();
    int row = 0;
    mOptions = new QButtonGroup(this);
    for (const PrintSettings::Option &option : kind.options) {
        auto *button = new QRadioButton(option.caption, this);
        grid->addWidget(button, row++, 0, 1, 2);
        // The button's id in the group is the option's index, so checkedId() gives the option back
        // without a lookup.
        mOptions->addButton(button, option.index);
        LayoutOpt.insert(option.index, button);
    }
    HeadCheck = new QCheckBox(
        QStringLiteral("Do not show headers. I want to print on my own letterhead."), this);
    grid->addWidget(HeadCheck, row++, 0, 1, 2);
    MarginLbl = new QLabel(QStringLiteral("Top Margin (Value between 300 and 4000)"), this);
    TM = new QLineEdit(this);
    TM->setMaxLength(MarginDigits);
    TM->setFixedWidth(twipsToPixels(900));
    grid->addWidget(MarginLbl, row, 0);
    grid->addWidget(TM, row, 1, Qt::AlignLeft);
    selectsAllOnFocus(TM);
    TM->installEventFilter(this);
    // The box starts unticked, and setting it to unticked again emits no toggled signal, so the
    // margin controls have to be hidden here for a company that does not use letterhead.
    MarginLbl->hide();
    TM->hide();
    grid->setColumnStretch(1, 1);

    connect(HeadCheck, &QCheckBox::toggled, this, [this](bool ticked) {
        MarginLbl->setVisible(ticked);
        TM->setVisible(ticked);
    });
    connect(SaveBttn, &QPushButton::clicked, this, &DocumentPrintSettings::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &DocumentPrintSettings::CancelBttn_Click);
    // Comes after the connections, because ticking the box from the stored value must reveal the
    // margin through the toggled handler.
    showStored();
}

DocumentPrintSettings::~DocumentPrintSettings() = default;

// Loads the stored pair and sets the baseline. With a closed connection or a failed read mRead
// stays false, so the window reports no edit and saveEdit() refuses to store.
void DocumentPrintSettings::showStored()
{
    if (!SignedIn::connection().isOpen())
        return;
    QString error;
    const std::optional<PrintSettings::Stored> stored =
        PrintSettings::read(SignedIn::connection(), mKind, SignedIn::session().CompanyID, &error);
    if (!stored) {
        Messages::critical(this, QStringLiteral("The print settings could not be read.\n") + error,
                           mKind.caption);
        return;
    }
    mRead = true;
    const PrintSettings::Shown shown = PrintSettings::shown(mKind, stored->layout);
    // An option of 0 with no button under that index gives a null pointer, and the radio buttons
    // stay unselected.
    if (QRadioButton *option = LayoutOpt.value(shown.option))
        option->setChecked(true);
    HeadCheck->setChecked(shown.letterhead);
    TM->setText(stored->margin.isNull() ? QString() : stored->margin.toString());
    // Taken from the controls and not from the row, since they can differ: a stored margin of
    // 12000 is cut to 1200 by the four-digit limit, and that must not count as an edit.
    mStored = shownNow();
}

DocumentPrintSettings::Shown DocumentPrintSettings::shownNow() const
{
    return {chosenOption(), HeadCheck->isChecked(), TM->text()};
}

bool DocumentPrintSettings::edited() const
{
    return mRead && shownNow() != mStored;
}

int DocumentPrintSettings::chosenOption() const
{
    const int id = mOptions->checkedId();
    // The group answers -1 when no button is checked, or when the kind has no options; callers
    // expect 0 for that.
    return id < 0 ? 0 : id;
}

bool DocumentPrintSettings::saveEdit()
{
    QString refusal;
    // The margin text is judged even while its box is hidden, so a refused value stops the save
    // without letterhead too.
    const std::optional<PrintSettings::Choice> choice =
        PrintSettings::choice(mKind, chosenOption(), HeadCheck->isChecked(), TM->text(), &refusal);
    if (!choice) {
        Messages::inform(this, refusal, PrintSettings::cannotSaveTitle());
        return false;
    }
    Parent *main = Parent::instance();
    if (!main || !mRead) {
        Messages::critical(this,
                           QStringLiteral("The print settings were not read, so they cannot be "
                                          "saved."),
                           PrintSettings::cannotSaveTitle());
        return false;
    }
    QString error;
    if (!PrintSettings::save(SignedIn::connection(), mKind, SignedIn::session().CompanyID, *choice,
                             &error)) {
        Messages::critical(this, QStringLiteral("The print settings could not be saved.\n") + error,
                           PrintSettings::cannotSaveTitle());
        return false;
    }
    // The session changes only after the database took the values, so a failed save leaves
    // printing as it was.
    main->setSession(PrintSettings::applied(SignedIn::session(), mKind, *choice));
    // Without the new baseline edited() would stay true and the frame would ask about values
    // already stored.
    mStored = shownNow();
    return true;
}

void DocumentPrintSettings::SaveBttn_Click()
{
    if (saveEdit())
        accept();
}

void DocumentPrintSettings::CancelBttn_Click()
{
    mStored = shownNow(); // dropped without asking
    reject();
}

// The margin takes digits and Backspace only (the frame selects its whole text on entering it).
bool DocumentPrintSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TM) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            if (key->key() == Qt::Key_Backspace)
                return false;
            if (!typed.isEmpty()) {
                // isDigit() also accepts digits of other scripts, hence the limit to codes below
                // 128. Returning true swallows the key; keys without text, such as the arrows, go
                // on to the frame.
                const bool digit =
                    typed.size() == 1 && typed.front().isDigit() && typed.front().unicode() < 128;
                if (!digit || TM->text().size() > MarginDigits)
                    return true;
            }
        }
    }
    return SettingsDialog::eventFilter(watched, event);
}

} // namespace meridex
