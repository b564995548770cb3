/*
 * Shows one help topic in a read-only modal window. Everything happens in the constructor: it
 * builds the controls, then reads the topic chosen by the main window's HelpID and fills them.
 * HelpID must therefore be set before the window is created, as a later change has no effect on
 * it.
 */
#include "shell/helpform.h"

#include "domain/session.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"
#include "shell/shellqueries.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace meridex {

namespace {

const bool registeredHelpForm =
    WindowRegistry::add(QStringLiteral("HelpForm"), WindowKind::Modal, [] { return new HelpForm; });

const QString HelpFormTitle = QStringLiteral("Troubleshooting");

} // namespace

HelpForm::HelpForm()
{
    Q_UNUSED(registeredHelpForm);
    setWindowTitle(HelpFormTitle);
    removeMinMaxButtons(this);
    setBackground(this, QColor(224, 224, 224));
    setFixedSize(sizeFromTwips(10815, 7005));

    Label1 = new QLabel(this);
    Label1->setFont(twipsFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Label1->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
    Label1->setWordWrap(true);
    placeTwips(Label1, 360, 360, 10095, 495);
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setReadOnly(true);
    placeTwips(RichTextBox1, 360, 1080, 10095, 5535);
    EmpID = new QLineEdit(this);
    EmpID->hide();

    // The controls exist by now, so each early return below leaves a window that can be shown,
    // only without a topic.
    Parent *main = Parent::instance();
    if (!main)
        return;
    QString error;
    if (!ShellQueries::openHelpTopic(mTopic, SignedIn::connection(), main->HelpID, &error)) {
        Messages::critical(this, error, HelpFormTitle);
        return;
    }
    // The row is checked before it is read, since an unknown ID gives an empty record set rather
    // than an error.
    mTopic.moveFirst();
    if (mTopic.eof())
        return; // no such topic: an empty heading and body
    Label1->setText(mTopic.value(QStringLiteral("Heading")).toString());
    // The stored text is interpreted as HTML, so markup in it becomes formatting.
    RichTextBox1->setHtml(mTopic.value(QStringLiteral("Matter")).toString());
    EmpID->setText(mTopic.value(QStringLiteral("ID")).toString());
}

HelpForm::~HelpForm()
{
    mTopic.close();
}

} // namespace meridex
