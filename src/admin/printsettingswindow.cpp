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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace meridex {

namespace {

constexpr int Left = 240;
constexpr int Width = 5400;
constexpr int MarginDigits = 4;

bool registerAll()
{
    for (const PrintSettings::Kind &kind : PrintSettings::kinds())
        WindowRegistry::add(kind.window, WindowKind::Modal,
                            [kind] { return new DocumentPrintSettings(kind); });
    return true;
}

const bool registeredPrintSettings = registerAll();

} // namespace

DocumentPrintSettings::DocumentPrintSettings(const PrintSettings::Kind &kind, QWidget *parent)
    : QDialog(parent), mKind(kind)
{
    Q_UNUSED(registeredPrintSettings);
    setWindowTitle(kind.caption);
    removeMinMaxButtons(this);
    Label2 = new QLabel(kind.heading, this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(Label2, Left, 180, Width, 360);

    int top = 720;
    mOptions = new QButtonGroup(this);
    for (const PrintSettings::Option &option : kind.options) {
        auto *button = new QRadioButton(option.caption, this);
        placeTwips(button, Left, top, Width, 285);
        mOptions->addButton(button, option.index);
        LayoutOpt.insert(option.index, button);
        top += 360;
    }
    if (!kind.options.isEmpty())
        top += 120;
    HeadCheck = new QCheckBox(
        QStringLiteral("Do not show headers. I want to print on my own letterhead."), this);
    placeTwips(HeadCheck, Left, top, Width, 285);
    top += 480;
    MarginLbl = new QLabel(QStringLiteral("Top Margin (Value between 300 and 4000)"), this);
    placeTwips(MarginLbl, Left, top + 30, 3600, 285);
    TM = new QLineEdit(this);
    TM->setMaxLength(MarginDigits);
    placeTwips(TM, Left + 3720, top, 900, 315);
    TM->installEventFilter(this);
    MarginLbl->hide();
    TM->hide();
    top += 600;
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    placeCommandRow({SaveBttn, CancelBttn}, Left + Width - 2460, top, 60,
                    [](const QPushButton *) { return 1200; });
    setFixedSize(sizeFromTwips(Left + Width + 240, top + 390 + 240));

    connect(HeadCheck, &QCheckBox::toggled, this, [this](bool ticked) {
        MarginLbl->setVisible(ticked);
        TM->setVisible(ticked);
    });
    connect(SaveBttn, &QPushButton::clicked, this, &DocumentPrintSettings::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &DocumentPrintSettings::CancelBttn_Click);
    showStored();
}

DocumentPrintSettings::~DocumentPrintSettings() = default;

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
    if (QRadioButton *option = LayoutOpt.value(shown.option))
        option->setChecked(true);
    HeadCheck->setChecked(shown.letterhead);
    TM->setText(stored->margin.isNull() ? QString() : stored->margin.toString());
}

int DocumentPrintSettings::chosenOption() const
{
    const int id = mOptions->checkedId();
    return id < 0 ? 0 : id;
}

void DocumentPrintSettings::SaveBttn_Click()
{
    QString refusal;
    const std::optional<PrintSettings::Choice> choice =
        PrintSettings::choice(mKind, chosenOption(), HeadCheck->isChecked(), TM->text(), &refusal);
    if (!choice) {
        Messages::inform(this, refusal, PrintSettings::cannotSaveTitle());
        return;
    }
    Parent *main = Parent::instance();
    if (!main || !mRead) {
        Messages::critical(this,
                           QStringLiteral("The print settings were not read, so they cannot be "
                                          "saved."),
                           PrintSettings::cannotSaveTitle());
        return;
    }
    QString error;
    if (!PrintSettings::save(SignedIn::connection(), mKind, SignedIn::session().CompanyID, *choice,
                             &error)) {
        Messages::critical(this, QStringLiteral("The print settings could not be saved.\n") + error,
                           PrintSettings::cannotSaveTitle());
        return;
    }
    main->setSession(PrintSettings::applied(SignedIn::session(), mKind, *choice));
    accept();
}

void DocumentPrintSettings::CancelBttn_Click()
{
    reject();
}

// The margin takes digits and Backspace only; entering it selects its whole text.
bool DocumentPrintSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TM) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, TM, &QLineEdit::selectAll);
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            if (key->key() == Qt::Key_Backspace)
                return false;
            if (!typed.isEmpty()) {
                const bool digit =
                    typed.size() == 1 && typed.front().isDigit() && typed.front().unicode() < 128;
                if (!digit || TM->text().size() > MarginDigits)
                    return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace meridex
