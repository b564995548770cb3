/*
 * Edits the signed-in company's details in nine text boxes over one database row. The constructor
 * builds the boxes and opens the row into CoInfo, which stays open until the window is destroyed;
 * showRow() copies the row into the boxes. Saving writes the boxes back and then renews the
 * session's heading lines, while cancelling reads the row again and drops what was typed. Boxes,
 * Info and Columns are parallel lists, so an index means the same detail in each of them.
 */
#include "shell/companyinfo.h"

#include "platform/ui/messages.h"
#include "platform/ui/windowfront.h"
#include "platform/ui/windowregistry.h"
#include "base/companyheading.h"
#include "domain/session.h"
#include "shell/parent.h"
#include "shell/shellqueries.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

namespace {

const bool registeredCompanyInfo = WindowRegistry::add(
    QStringLiteral("CompanyInfo"), WindowKind::Modal, [] { return new CompanyInfo; });

const QString CompanyInfoTitle = QStringLiteral("Company Setup");

// The label and the longest text accepted for one box; its position in Boxes decides the column it
// is bound to.
struct Box
{
    const char *label;
    int maxLength;
};

// Must keep the order and the length of CompanyInfo::Columns, for instance index 4 is the website
// in both. A box added here alone would make showRow() read past the end of Columns.
constexpr Box Boxes[] = {
    {"Business Name", 100}, {"Address", 150},          {"Phone(s)", 100},
    {"Fax", 100},           {"Website", 100},          {"E-Mail", 100},
    {"N.T.N.", 100},        {"G.S.T. Regn. No.", 100}, {"Deals In", 200},
};

// The order in which Tab visits the boxes.
constexpr int TabOrder[] = {0, 1, 2, 3, 5, 4, 7, 6, 8};

} // namespace

// The order also matters to SaveBttn_Click(), which picks the heading's parts out of the values by
// index.
const QStringList CompanyInfo::Columns = {
    QStringLiteral("name"), QStringLiteral("address"),     QStringLiteral("telephones"),
    QStringLiteral("fax"),  QStringLiteral("website"),     QStringLiteral("email"),
    QStringLiteral("ntn"),  QStringLiteral("salestaxreg"), QStringLiteral("description")};

CompanyInfo::CompanyInfo()
{
    Q_UNUSED(registeredCompanyInfo);
    setWindowTitle(CompanyInfoTitle);
    auto *layout = new QGridLayout(this);
    Heading = new QLabel(QStringLiteral("My Company"), this);
    QFont bold = Heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    Heading->setFont(bold);
    layout->addWidget(Heading, 0, 0, 1, 2);
    // Row 0 holds the heading, so the boxes take rows 1 to 9 and the loop leaves row at 10 for the
    // buttons.
    int row = 1;
    for (const Box &box : Boxes) {
        auto *edit = new QLineEdit(this);
        edit->setMaxLength(box.maxLength);
        // Lets eventFilter() see the box receive the focus.
        edit->installEventFilter(this);
        layout->addWidget(new QLabel(QString::fromUtf8(box.label), this), row, 0);
        layout->addWidget(edit, row, 1);
        Info.append(edit);
        ++row;
    }
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    layout->addLayout(buttons, row, 0, 1, 2);
    setTabOrder(Info[TabOrder[0]], Info[TabOrder[1]]);
    // Qt chains Tab stops pair by pair, and each call should start from the widget that ended the
    // one before. With nine entries i runs from 1 to 7, the last pair being TabOrder[7] and
    // TabOrder[8]; the pair before the loop and the one after it complete the chain.
    for (int i = 1; i + 1 < int(std::size(TabOrder)); ++i)
        setTabOrder(Info[TabOrder[i]], Info[TabOrder[i + 1]]);
    setTabOrder(Info[TabOrder[std::size(TabOrder) - 1]], SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);
    connect(SaveBttn, &QPushButton::clicked, this, &CompanyInfo::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &CompanyInfo::CancelBttn_Click);

    // Opening: the signed-in company's row.
    if (SignedIn::connection().isOpen()) {
        QString error;
        if (!ShellQueries::openCompanyRow(CoInfo, SignedIn::connection(),
                                          SignedIn::session().CompanyID, &error))
            Messages::critical(this, error, CompanyInfoTitle);
    }
    // Runs also when the row could not be opened, so the window still appears after the error
    // message.
    showRow();
    // Its own place, rather than the centre of the screen where modal windows open.
    placeAtScreenTopLeft(this);
}

CompanyInfo::~CompanyInfo()
{
    CoInfo.close();
}

// Copies the first row into the boxes, or empties them all when there is no row.
void CompanyInfo::showRow()
{
    CoInfo.moveFirst();
    for (int i = 0; i < Info.size(); ++i)
        Info[i]->setText(CoInfo.eof() ? QString() : CoInfo.value(Columns[i]).toString());
}

bool CompanyInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a box selects its whole text, so that typing replaces it. (Deferred: a mouse
    // click that gave the focus would otherwise place the caret over the selection.)
    if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    // The event is only observed, not consumed, so the box still handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

// Writes all nine columns, then refreshes the session's heading. A failure leaves the window open
// with the typed text in place.
void CompanyInfo::SaveBttn_Click()
{
    // Checked before the write: without the main window the new heading would have nowhere to go,
    // so nothing is saved.
    Parent *main = Parent::instance();
    if (!main)
        return;
    if (!CoInfo.isOpen() || CoInfo.recordCount() == 0) {
        // The row was never read (its failure was shown at opening): there is nothing to write.
        Messages::critical(
            this,
            QStringLiteral("The company's details could not be read, so they cannot be saved."),
            CompanyInfoTitle);
        return;
    }
    QVariantList values;
    for (const QLineEdit *edit : std::as_const(Info))
        values << (edit->text().isEmpty() ? QStringLiteral("")
                                          : edit->text()); // empty text, not NULL
    CoInfo.moveFirst();
    QString error;
    if (!CoInfo.update(Columns, values, &error)) {
        Messages::critical(this, error, CompanyInfoTitle);
        return;
    }
    // Reached only after the row is written, so the headings do not show details that failed to
    // save. A copy of the session is changed and then handed back through setSession().
    Session session = SignedIn::session();
    // The arguments do not follow the column order: the e-mail (5) comes after the fax (3), and
    // the sales tax number (7) before the N.T.N. (6). The website (4) and the description (8) are
    // not passed.
    applyCompanyHeading(session, companyHeading(values[0], values[1], values[2], values[3],
                                                values[5], values[7], values[6]));
    main->setSession(session);
    accept();
}

// Reads the row again and puts it back into the boxes before closing, so abandoned text does not
// remain in them. A failed read is reported, but the window closes all the same.
void CompanyInfo::CancelBttn_Click()
{
    QString error;
    if (CoInfo.isOpen() && !CoInfo.requery(&error))
        Messages::critical(this, error, CompanyInfoTitle);
    showRow();
    reject();
}

} // namespace meridex
