#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

namespace meridex::Bench {

// What a case is held to at the benchmark's size.
enum class Goal {
    Interactive, // a step the operator waits on: under 100 ms
    NearRaw,     // a report or search: within 1.5 times the best raw SQL for the same answer
    Measured,    // shown for comparison, no target
    FirstPage,   // a print-out's first page laid out: under 1 s
};

// One timed step: returns its answer as short text (a row count, a total), which the runner
// compares with the raw step's answer when both give one. Throws Failure when it cannot run.
using Step = std::function<QString()>;

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
[[noreturn]] inline void fail(const QString &text)
{
    throw Failure(text.toStdString());
}

// One row of the table: the program's own code path and, beside it, the best raw SQL that gives
// the same answer on the same file.
struct Case
{
    QString name; // "open SaleInvoices new"
    QString size; // what it reads or writes: "500 lines", "year: 70k documents"
    Goal goal = Goal::Interactive;
    QString owner;                 // the area that answers for a miss, when not this benchmark's
    std::function<void()> prepare; // untimed, before every run of both steps (may be empty)
    Step program;
    Step raw;     // may be empty: nothing to compare with
    int runs = 0; // 0: the runner's default
};

using Cases = QList<Case>;

} // namespace meridex::Bench
