/*
 * Prepares the signed-in main window for the item analysis tests and gives them small helpers.
 * SetUp() writes the sample year into the session's own year and company, so the windows opened
 * later find it without further choices.
 */
#include "analysiswindowfixture.h"

#include "domain/session.h"
#include "reports/analysis/itemanalysiswindow.h"
#include "shell/parent.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTableView>

namespace meridex {

void AnalysisWindowFixture::SetUp()
{
    DocumentWindowFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this check the
    // session would be used after a failed sign-in.
    ASSERT_FALSE(HasFatalFailure());
    const Session &s = parent()->session();
    year.fyId = s.FYID;
    year.companyId = s.CompanyID;
    year.start = s.FYStart;
    QString error;
    ASSERT_TRUE(test::writeAnalysisYear(db(), year, &error)) << error.toStdString();
    loadCachedLists(true);
}

ItemAnalysisWindow *AnalysisWindowFixture::open(const char *name)
{
    // Gives null when no window opens or when it is of another class, so callers check the result.
    return qobject_cast<ItemAnalysisWindow *>(parent()->openWindow(QString::fromLatin1(name)));
}

QStringList AnalysisWindowFixture::rows(const QTableView *grid, const QList<int> &columns)
{
    QStringList out;
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells << model->index(row, column).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

void AnalysisWindowFixture::leave(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace meridex
