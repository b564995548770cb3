#pragma once

#include "benchcase.h"

#include <QString>
#include <QStringList>

namespace meridex::Bench {

struct Result
{
    Case spec;
    double median = 0; // milliseconds
    double fastest = 0;
    double slowest = 0;
    double rawMedian = -1; // -1: no raw step
    QString answer;
    QString rawAnswer;
    QString error;
    bool met() const;     // the goal is met (Measured cases always are)
    double ratio() const; // median / rawMedian, 0 without a raw step
};

struct RunOptions
{
    int runs = 7;        // timed runs of each step (heavy steps get 3)
    QStringList filters; // only cases whose name contains one of them (letter case ignored)
    QString skip;        // leaves out cases whose name contains it

    // Whether a case or print-out of this name is run: it matches a filter (or there is none).
    bool wanted(const QString &name) const
    {
        if (filters.isEmpty())
            return true;
        for (const QString &filter : filters)
            if (name.contains(filter, Qt::CaseInsensitive))
                return true;
        return false;
    }
};

// Called from a timed step: the wait the step measures ends here (a print-out's first page on
// screen); what the step does after it is not timed. Later calls in the same step do nothing.
void markStepDone();

// Runs after each prepare(), before the timer starts: lets what a prepare's writes set going in
// the background (the copy of the data file's log) finish, as it has by an operator's next step.
void setSettle(std::function<void()> settle);

// Runs each case: one untimed warm-up, then the timed runs of the program's step and of the
// raw step, each preceded by the case's prepare().
QList<Result> runCases(const Cases &cases, const RunOptions &options);

// The table as text, one line per case, and the same as CSV.
QString table(const QList<Result> &results);
QString csv(const QList<Result> &results, int documents);

} // namespace meridex::Bench
