/*
 * Runs the benchmark cases one after another and turns their timings into verdicts, a Markdown
 * table and CSV text. runCases sends the program's step, and the raw step where there is one,
 * through measure, which calls timeOnce for a warm-up and for each timed run. The settle hook and
 * the step clock are shared by the whole file, so steps cannot overlap: setSettle belongs before
 * runCases, and markStepDone inside a running step. A Failure or two differing answers end up in
 * Result::error, which makes met() false and shows in both outputs.
 */
#include "runner.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace meridex::Bench {

namespace {

// goalText spells these three limits out as fixed text, so a change here needs the same change
// there.
constexpr double InteractiveLimit = 100.0; // ms
constexpr double FirstPageLimit = 1000.0;  // ms
constexpr double RawFactor = 1.5;

struct Timing
{
    double median = 0;
    double fastest = 0;
    double slowest = 0;
    QString answer;
};

std::function<void()> gSettle;
QElapsedTimer gStepTimer;
qint64 gStepDoneAt = -1; // ns into the step at which markStepDone() was first called

// prepare comes before the settle hook, so that what it writes is settled too, and both stay
// outside the measured time. The mark is reset after them, so only one set by the step itself
// counts.
double timeOnce(const Case &c, const Step &step, QString *answer)
{
    if (c.prepare)
        c.prepare();
    if (gSettle)
        gSettle();
    gStepDoneAt = -1;
    gStepTimer.start();
    *answer = step();
    const qint64 elapsed = gStepTimer.nsecsElapsed();
    // A marked step is timed up to its mark, any other to its end: 12500000 ns give 12.5 ms.
    return (gStepDoneAt >= 0 ? gStepDoneAt : elapsed) / 1e6;
}

// The answer kept is the warm-up's; those of the timed runs are dropped. runs must be at least 1,
// or the list of times would be empty.
Timing measure(const Case &c, const Step &step, int runs)
{
    Timing timing;
    const double first = timeOnce(c, step, &timing.answer); // warm-up
    // A step that takes over 2 seconds is timed at most 3 times, to keep the whole run short.
    if (first > 2000)
        runs = std::min(runs, 3);
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QString answer;
        times << timeOnce(c, step, &answer);
    }
    std::sort(times.begin(), times.end());
    // With 7 runs this is the fourth fastest; with an even count, such as 4, the slower of the
    // middle two.
    timing.median = times[times.size() / 2];
    timing.fastest = times.first();
    timing.slowest = times.last();
    return timing;
}

QString goalText(const Result &r)
{
    switch (r.spec.goal) {
    case Goal::Interactive: return QStringLiteral("<100 ms");
    case Goal::NearRaw: return QStringLiteral("<=1.5x raw");
    case Goal::FirstPage: return QStringLiteral("<1 s");
    case Goal::Measured: break;
    }
    return QStringLiteral("-");
}

QString verdict(const Result &r)
{
    if (!r.error.isEmpty())
        return QStringLiteral("ERROR");
    if (r.spec.goal == Goal::Measured)
        return QString();
    // Asked before met(), which is false for such an answer and would turn it into a MISS.
    if (r.spec.goal == Goal::FirstPage && r.answer.startsWith(QLatin1String("no page")))
        return QStringLiteral("cannot tell: ") + r.answer;
    if (r.met())
        return QStringLiteral("ok");
    return r.spec.owner.isEmpty() ? QStringLiteral("MISS")
                                  : QStringLiteral("MISS (") + r.spec.owner + u')';
}

QString number(double ms)
{
    if (ms < 0)
        return QStringLiteral("-");
    // Keeps about three digits: 4.567 gives 4.57, 45.67 gives 45.7 and 456.7 gives 457.
    return QString::number(ms, 'f', ms < 10 ? 2 : (ms < 100 ? 1 : 0));
}

} // namespace

void setSettle(std::function<void()> settle)
{
    gSettle = std::move(settle);
}

void markStepDone()
{
    // The first mark wins, and a call before any step has started is ignored.
    if (gStepDoneAt < 0 && gStepTimer.isValid())
        gStepDoneAt = gStepTimer.nsecsElapsed();
}

bool Result::met() const
{
    if (!error.isEmpty())
        return false;
    switch (spec.goal) {
    case Goal::Interactive: return median < InteractiveLimit;
    case Goal::FirstPage: // a print-out that showed no page has no first page to time
        return median < FirstPageLimit && !answer.startsWith(QLatin1String("no page"));
    // A raw median of 10 ms allows up to 15 ms. A negative one means there is nothing to compare
    // with and counts as met.
    case Goal::NearRaw:
        // Below a millisecond the fixed cost of a call decides, not the query.
        return rawMedian < 0 || median <= rawMedian * RawFactor || median < 1.0;
    case Goal::Measured: break;
    }
    return true;
}

double Result::ratio() const
{
    return rawMedian > 0 ? median / rawMedian : 0;
}

QList<Result> runCases(const Cases &cases, const RunOptions &options)
{
    QList<Result> results;
    for (const Case &c : cases) {
        if (!options.wanted(c.name)
            || (!options.skip.isEmpty() && c.name.contains(options.skip, Qt::CaseInsensitive)))
            continue;
        Result r;
        r.spec = c;
        // A case's own count goes before the one from the options.
        const int runs = c.runs > 0 ? c.runs : options.runs;
        try {
            const Timing program = measure(c, c.program, runs);
            r.median = program.median;
            r.fastest = program.fastest;
            r.slowest = program.slowest;
            r.answer = program.answer;
            if (c.raw) {
                const Timing raw = measure(c, c.raw, runs);
                r.rawMedian = raw.median;
                r.rawAnswer = raw.answer;
                // An empty answer on either side means that there is nothing to compare.
                if (!r.answer.isEmpty() && !r.rawAnswer.isEmpty() && r.answer != r.rawAnswer)
                    r.error = QStringLiteral("answers differ: ") + r.answer + QStringLiteral(" / ")
                              + r.rawAnswer;
            }
        } catch (const Failure &failure) {
            r.error = QString::fromStdString(failure.what());
        }
        std::fprintf(stderr, "  %-46s %10s ms  raw %8s ms %s\n", qPrintable(c.name),
                     qPrintable(number(r.median)), qPrintable(number(r.rawMedian)),
                     qPrintable(r.error));
        // A failed case is kept as well, with the figures it had before the failure.
        results << r;
    }
    return results;
}

QString table(const QList<Result> &results)
{
    QString out;
    QTextStream s(&out);
    s << QStringLiteral(
        "| operation | size | median ms | spread ms | raw median ms | ratio | target | |\n");
    s << QStringLiteral("|---|---|---:|---:|---:|---:|---|---|\n");
    for (const Result &r : results) {
        s << "| " << r.spec.name << " | " << r.spec.size << " | " << number(r.median) << " | "
          << number(r.fastest) << "–" << number(r.slowest) << " | " << number(r.rawMedian) << " | "
          << (r.rawMedian > 0 ? QString::number(r.ratio(), 'f', 2) : QStringLiteral("-")) << " | "
          << goalText(r) << " | " << verdict(r) << (r.error.isEmpty() ? QString() : u' ' + r.error)
          << " |\n";
    }
    return out;
}

QString csv(const QList<Result> &results, int documents)
{
    // Takes a copy, since replace changes the text in place. Inner quotes are doubled, so a"b
    // becomes "a""b".
    auto quoted = [](QString text) -> QString {
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    QString out =
        QStringLiteral("documents,operation,size,median_ms,fastest_ms,slowest_ms,raw_median_ms,"
                       "ratio,target,result\n");
    // A raw median of 0 is written, but its ratio stays empty, as there is nothing to divide by.
    for (const Result &r : results) {
        out += QString::number(documents) + u',' + quoted(r.spec.name) + u',' + quoted(r.spec.size)
               + u',' + QString::number(r.median, 'f', 3) + u','
               + QString::number(r.fastest, 'f', 3) + u',' + QString::number(r.slowest, 'f', 3)
               + u',' + (r.rawMedian >= 0 ? QString::number(r.rawMedian, 'f', 3) : QString()) + u','
               + (r.rawMedian > 0 ? QString::number(r.ratio(), 'f', 3) : QString()) + u','
               + quoted(goalText(r)) + u','
               + quoted(verdict(r) + (r.error.isEmpty() ? QString() : u' ' + r.error)) + u'\n';
    }
    return out;
}

} // namespace meridex::Bench
