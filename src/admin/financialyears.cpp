/*
 * Builds the modal window that lists the financial years and edits the dates of the one shown. The
 * constructor creates the controls, hands them to a MasterPanel with four callbacks, and then has
 * the panel open the list. The callbacks work on the same date boxes and the hidden FID: show and
 * begin fill the dates, check can refuse them, and write passes them to YearOperations as one
 * year. Whether that adds or changes a year depends on the panel's adding state.
 */
#include "admin/financialyears.h"

#include "admin/yearoperations.h"
#include "base/clock.h"
#include "base/formats.h"
#include "masters/catalogueeditor.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace meridex {

namespace {

const bool registeredFinancialYears = WindowRegistry::add(
    QStringLiteral("FinancialYears"), WindowKind::Modal, [] { return new FinancialYears; });

// Goes through the text form of the stored value and drops the time of day, because the date boxes
// hold dates only.
QDate storedDate(const QVariant &value)
{
    return Formats::parseStoredDate(value.toString()).date();
}

} // namespace

FinancialYears::FinancialYears(QWidget *parent) : MasterEditor(parent)
{
    using namespace CatalogueEditor;
    setUpPlacedWindow(QStringLiteral("FinancialYears"), QStringLiteral("Financial Years"), 6600,
                      3900, QStringLiteral("Financial Years"));
    FYList = new QListWidget(this);
    FYList->setObjectName(QStringLiteral("FYList"));
    placeTwips(FYList, 120, 540, 2400, 3180);
    const char *captions[] = {"Starting Date", "Ending Date"};
    for (int i = 0; i < 2; ++i) {
        // Rows are 660 twips apart: the labels sit at 570 and 1230, and "Abbreviation" below
        // continues the step at 1890.
        makeLabel(this, QString::fromLatin1(captions[i]), 2700, 570 + i * 660, 1500);
        FYDate[i] = new QDateEdit(this);
        FYDate[i]->setObjectName(QStringLiteral("FYDate%1").arg(i));
        FYDate[i]->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        acceptTypedDates(FYDate[i]);
        FYDate[i]->setCalendarPopup(true);
        FYDate[i]->setDateRange(Clock::earliestDate(), Clock::latestDate());
        placeTwips(FYDate[i], 4260, 540 + i * 660, 2160, 315);
    }
    makeLabel(this, QStringLiteral("Abbreviation"), 2700, 1890, 1500);
    FYAbbreviation = makeBox(this, 4260, 1860, 2160, 20);
    FYAbbreviation->setObjectName(QStringLiteral("FYAbbreviation"));
    FYAbbreviation->setReadOnly(true);
    FID = new QLineEdit(this);
    FID->setObjectName(QStringLiteral("FID"));
    FID->hide();
    AddBttn = makeButton(this, QStringLiteral("Add"), 2700, 3330, 1180);
    SaveBttn = makeButton(this, QStringLiteral("Save"), 3960, 3330, 1180);
    CancelBttn = makeButton(this, QStringLiteral("Cancel"), 5220, 3330, 1180);

    mPanel = newPanel();
    MasterPanel::Setup panel(FY, FYList, QStringLiteral("Abbreviation"), QStringLiteral("FYID"),
                             nullptr, AddBttn, SaveBttn, CancelBttn, nullptr);
    panel.bound = {{FYAbbreviation, QStringLiteral("Abbreviation")}, {FID, QStringLiteral("FYID")}};
    panel.fields = {FYDate[0], FYDate[1]};
    panel.lockingFields = {FYDate[0], FYDate[1]};
    // Stored dates are used only for an existing row. With no row, or while a year is being added,
    // both boxes show today.
    panel.show = [this] {
        const bool shown = mPanel->hasRow() && !mPanel->adding();
        for (int i = 0; i < 2; ++i) {
            const QVariant stored = mPanel->stored(i == 0 ? QStringLiteral("FinancialYearStart")
                                                          : QStringLiteral("FinancialYearEnd"));
            FYDate[i]->setDate(shown ? storedDate(stored) : Clock::today());
        }
    };
    // If no number can be had, FID is left empty and the error is shown; check then refuses the
    // save because of the empty FID.
    panel.begin = [this] {
        QString error;
        const std::optional<int> next = YearOperations::nextYearId(SignedIn::connection(), &error);
        FID->setText(next ? QString::number(*next) : QString());
        if (!next)
            Messages::inform(this, error, windowTitle());
        FYDate[0]->setDate(Clock::today());
        FYDate[1]->setDate(Clock::today());
        FYDate[0]->setFocus();
    };
    // The row and number are tested before the dates, so a save without Add gets its own message.
    // Returning nullopt means there is no objection.
    panel.check = [this]() -> CheckResult {
        if (!mPanel->hasRow() || FID->text().isEmpty())
            return CheckRefusal{QStringLiteral("Cannot Save"),
                                QStringLiteral("Click on Add Button before adding record."),
                                {}};
        const QString refusal = YearOperations::dateRefusal(FYDate[0]->date(), FYDate[1]->date());
        if (!refusal.isEmpty())
            return CheckRefusal{YearOperations::dateTitle(), refusal, FYDate[1]->objectName()};
        return std::nullopt;
    };
    // Both branches take the same year, user and time. The key is set even when the write fails,
    // so only the return value tells whether the year was stored.
    panel.write = [this](QVariant *key, QString *error) {
        const YearOperations::Year year{FID->text().toInt(), FYDate[0]->date(), FYDate[1]->date()};
        const bool written =
            mPanel->adding()
                ? YearOperations::addYear(SignedIn::connection(), year, SignedIn::session().MDXUser,
                                          Clock::now(), error)
                : YearOperations::changeYear(SignedIn::connection(), year,
                                             SignedIn::session().MDXUser, Clock::now(), error);
        *key = year.fyid;
        return written;
    };
    mPanel->setUp(panel);
    setKeyPanel(mPanel);
    // Cancel drops the edit (the panel reads the years again) and closes the window.
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after setUp, which supplies the controls and callbacks. The rows are opened read-only
    // because changes go through YearOperations on the connection.
    mPanel->open(SignedIn::connection(), YearOperations::yearListSql(), {}, LockType::ReadOnly);
}

FinancialYears::~FinancialYears()
{
    // FY belongs to this class and is destroyed before the base destructor runs, so the unloading
    // is done here while it still exists.
    unload();
}

bool FinancialYears::AddingYear() const
{
    return mPanel->adding();
}

} // namespace meridex
