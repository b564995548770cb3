/*
 * Shows the signed-in company's logo and lets the user replace or remove it. Each button works on
 * the logo file in Folder at once, through CompanyLogo, so there is no separate save step. After a
 * success the handler reads the picture again with showLogo and then announces the change through
 * Navigation; after a failure it shows the error and does neither.
 */
#include "admin/logosetting.h"

#include "admin/companylogo.h"
#include "domain/session.h"
#include "platform/report/printheading.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>

namespace meridex {

namespace {

const bool registeredLogoSetting = WindowRegistry::add(
    QStringLiteral("LogoSetting"), WindowKind::Modal, [] { return new LogoSetting; });

const QString Caption = QStringLiteral("Logo Settings");

QString chooseLogo(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select Logo (.jpg Pictures Only)"),
                                        QDir::rootPath(),
                                        QStringLiteral("Pictures (*.jpg *.jpeg *.gif)"));
}

} // namespace

// The working folder is taken once, when the window is created; a later change of the working
// folder does not move Folder.
LogoSetting::LogoSetting() : ChooseFile(chooseLogo), Folder(QDir::currentPath())
{
    Q_UNUSED(registeredLogoSetting);
    setWindowTitle(Caption);
    auto *layout = new QGridLayout(this);
    auto *title = new QLabel(Caption, this);
    // The size is derived from the label's own font, so a 10 point font gives a 14 point title.
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    title->setFont(bold);
    layout->addWidget(title, 0, 0, 1, 2);
    auto *text = new QLabel(
        QStringLiteral("Your selected logo will be printed on your documents, such as invoices "
                       "etc. If you select not to show logo then no logo will be printed. Make "
                       "sure that your logo size is displayed correctly here to print nicely."),
        this);
    text->setWordWrap(true);
    text->setMinimumWidth(twipsToPixels(3060));
    layout->addWidget(text, 1, 0, 1, 2);
    const QSize area = sizeFromTwips(3060, 1500);
    LogoImg = new QLabel(this);
    LogoImg->setFixedSize(area);
    LogoImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbl = new QLabel(QStringLiteral("No Logo"), this);
    Lbl->setAlignment(Qt::AlignCenter);
    Lbl->setMinimumSize(area);
    // Both labels occupy the same grid cell, and showLogo makes just one of them visible.
    layout->addWidget(LogoImg, 2, 0, 1, 2);
    layout->addWidget(Lbl, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Note: Only .jpeg or .gif files can be set as "
                                                "logo."),
                                 this),
                      3, 0, 1, 2);
    NewBttn = new QPushButton(QStringLiteral("Set New Logo"), this);
    NoLogoBttn = new QPushButton(QStringLiteral("Do Not Show Logo"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(NewBttn);
    buttons->addWidget(NoLogoBttn);
    layout->addLayout(buttons, 4, 0, 1, 2);
    connect(NewBttn, &QPushButton::clicked, this, &LogoSetting::NewBttn_Click);
    connect(NoLogoBttn, &QPushButton::clicked, this, &LogoSetting::NoLogoBttn_Click);
    // Needs both labels, and the fixed size of LogoImg, to be in place already.
    showLogo();
}

// Reads the file anew on each call, so it also serves as the refresh after a change. A missing
// picture comes back as a null image, which is not scaled and brings up "No Logo" instead. Scaling
// keeps the proportions and also enlarges small pictures: one four times as wide as high fills the
// width of 3060 twips and takes about 765 of the 1500 in height.
void LogoSetting::showLogo()
{
    const QImage picture = companyLogo(Folder, SignedIn::session().CompanyID);
    // Scaled to fit the area, as the print-outs fit it into theirs.
    LogoImg->setPixmap(QPixmap::fromImage(
        picture.isNull()
            ? picture
            : picture.scaled(LogoImg->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    LogoImg->setVisible(!picture.isNull());
    Lbl->setVisible(picture.isNull());
}

void LogoSetting::NewBttn_Click()
{
    // An empty ChooseFile counts as a cancelled choice; calling an empty std::function would
    // throw.
    const QString chosen = ChooseFile ? ChooseFile(this) : QString();
    if (chosen.isEmpty())
        return;
    QString error;
    if (!CompanyLogo::set(Folder, SignedIn::session().CompanyID, chosen, &error)) {
        Messages::critical(this, error, Caption);
        return;
    }
    showLogo();
    Navigation::logoChanged();
}

// Leaves early when the removal fails, so the picture stays on show and no change is announced.
void LogoSetting::NoLogoBttn_Click()
{
    QString error;
    if (!CompanyLogo::remove(Folder, SignedIn::session().CompanyID, &error)) {
        Messages::critical(this, error, Caption);
        return;
    }
    showLogo();
    Navigation::logoChanged();
}

} // namespace meridex
