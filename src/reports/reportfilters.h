#pragma once

#include "documents/common/documentqueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace meridex {

class PickList;
class ReportWindow;

// The filter controls the report windows with ticked filters share.
namespace ReportFilters {

// An editable drop-down list of entries (ListEntry: the bound value and the shown name) whose
// typed text must name one of them; none is chosen at first. Without entries (a list that could
// not be read) it stays empty.
QComboBox *entryList(QWidget *parent, const std::optional<QList<ListEntry>> &entries);
// Fills list with entries afresh, none chosen.
void fill(QComboBox *list, const std::optional<QList<ListEntry>> &entries);
// The entry whose text the list shows, compared by match, or -1 (also for no list).
int chosenEntry(const QComboBox *list, Qt::MatchFlags match = Qt::MatchExactly);
// The run's parameter name holds the bound value of the entry list names (compared by match)
// while box is ticked.
void bindChosen(ReportWindow *window, const QString &name, const QCheckBox *box,
                const QComboBox *list, Qt::MatchFlags match = Qt::MatchExactly);

// The period filter: DateFrom, the caption "To" and DateTo on one row from left at top (the
// pickers 1400 twips wide), starting at the signed-in year's default period, in format with a
// calendar and typed dates taken.
struct Period
{
    QDateEdit *from = nullptr;
    QLabel *toLabel = nullptr;
    QDateEdit *to = nullptr;
};
Period addPeriod(ReportWindow *window, int left, int top, const QString &format);
// The pickers are usable while box is ticked, and the run's "from" and "to" hold their dates
// only then.
void tickedPeriod(ReportWindow *window, QCheckBox *box, const Period &period);

// The party filter: the code box ACodeTxt (8 characters) at (left, top), the read-only name box
// Acc beside it and the pick list AccCodeList opening at listTop under them, the code checked
// against the parties. The boxes are usable while box is ticked.
struct Party
{
    QLineEdit *code = nullptr;
    QLineEdit *name = nullptr;
    PickList *list = nullptr;
};
Party addParty(ReportWindow *window, int left, int top, int listTop, QCheckBox *box);

} // namespace ReportFilters

} // namespace meridex
