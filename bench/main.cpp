// The benchmark: a generated business year, the operations a user waits on timed through the
// program's own code, each beside the best raw SQL for the same answer. Started by
// scripts/bench.sh; see README.md.

#include "benchcontext.h"
#include "generator.h"
#include "runner.h"

#include "documents/common/printouts.h"
#include "base/clock.h"
#include "platform/db/connection.h"
#include "platform/db/walcheckpointer.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/messages.h"
#include "shell/loginform.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace meridex;

namespace {

// Picks an entry by its stored data, not by its text or position. findData gives -1 when nothing
// matches; the list then keeps its selection and the caller gets false.
bool choose(QComboBox *list, const QVariant &value)
{
    const int index = list->findData(value);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

// Signs in as the tests do: the administrator, company 1, the proposed (current) year.
Parent *signIn(QString *error)
{
    // The form lives only inside this function. Each early return hands back null with a reason in
    // *error, which main prints before it exits with 1.
    LoginForm login;
    if (!login.Load(error))
        return nullptr;
    if (!choose(login.UserCombo, 1) || !choose(login.CompanyList, 1)) {
        *error = QStringLiteral("The sign-in window does not offer user 1 and company 1.");
        return nullptr;
    }
    login.PWD->setText(QStringLiteral("admin"));
    // click() runs directly connected slots before it returns, so the outcome can be read on the
    // next line. A Parent instance means the sign-in went through; none means it was refused.
    login.OkBttn->click();
    Parent *parent = Parent::instance();
    if (!parent)
        *error = QStringLiteral("Sign-in was refused.");
    return parent;
}

// The resident memory (MB, VmRSS) of a running process; 0 when it cannot be read.
double residentMb(qint64 pid)
{
    // The line reads like "VmRSS:   204800 kB": the label is cut off after 6 characters, the first
    // word left is 204800, and divided by 1024 that is 200 MB. When the process has ended, or the
    // system has no /proc, the result is 0, which stays below a positive limit.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Flushed at once because stdout is buffered in blocks when it goes to a pipe or a file, while the
// progress lines on stderr appear immediately.
void print(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which loads the platform plugin. A value
    // already in the environment wins, so the windows can still be shown on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("meridex-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the program's own code paths on a generated "
                       "business year beside the best raw SQL."));
    parser.addHelpOption();
    const QCommandLineOption docs(QStringLiteral("docs"), QStringLiteral("Documents to generate."),
                                  QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Timed runs per step."),
                                  QStringLiteral("R"), QStringLiteral("7"));
    const QCommandLineOption filter(
        QStringLiteral("filter"),
        QStringLiteral("Only operations whose name contains TEXT (given again: any of them)."),
        QStringLiteral("TEXT"));
    const QCommandLineOption skip(QStringLiteral("skip"),
                                  QStringLiteral("Leave out operations whose name contains TEXT."),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Folder of the cached data files."),
                                  QStringLiteral("DIR"), QStringLiteral("bench-data"));
    const QCommandLineOption csvFile(QStringLiteral("csv"), QStringLiteral("Where the CSV goes."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Run each step once and only check that it runs and "
                       "gives the raw SQL's answer (exit 1 otherwise); "
                       "no timing target."));
    const QCommandLineOption dense(
        QStringLiteral("dense"),
        QStringLiteral("Put every generated document in the signed-in company and year."));
    const QCommandLineOption memory(
        QStringLiteral("memory"),
        QStringLiteral("After the table, lay out every print-out (those --filter names) in a "
                       "process of its own and show its peak memory."));
    const QCommandLineOption printMemory(
        QStringLiteral("print-memory"),
        QStringLiteral("Only show the named print-out in the print preview, save it as a PDF file "
                       "and print the process's memory before and at its peak (what --memory "
                       "runs)."),
        QStringLiteral("NAME"));
    const QCommandLineOption workFolder(
        QStringLiteral("work"),
        QStringLiteral("With --print-memory: the working folder whose data file to use."),
        QStringLiteral("DIR"));
    const QCommandLineOption memoryLimit(
        QStringLiteral("memory-limit"),
        QStringLiteral("With --memory: stop a print-out whose process passes MB resident (the "
                       "machine's other work keeps its memory)."),
        QStringLiteral("MB"), QStringLiteral("4096"));
    parser.addOptions({docs, runs, filter, skip, data, csvFile, check, dense, memory, printMemory,
                       workFolder, memoryLimit});
    // Exits the process by itself after --help or an unknown option, so the code below sees only
    // options that were declared.
    parser.process(app);

    // Text that is not a number converts to 0 and so ends in the same refusal as a count that is
    // too small, with exit code 2.
    const int documents = parser.value(docs).toInt();
    if (documents < 1000) {
        std::fprintf(stderr, "--docs must be at least 1000\n");
        return 2;
    }
    // Held in a named local, so that the fixed time covers generating, signing in and every case
    // until main returns.
    const Clock::Fixed clock(Bench::benchNow());

    QElapsedTimer timer;
    timer.start();
    std::fprintf(stderr, "Preparing %d documents in %s ...\n", documents,
                 qPrintable(QDir(parser.value(data)).absolutePath()));
    QString error;
    Bench::Dataset dataset =
        Bench::prepareDataset(parser.value(data), documents, parser.isSet(dense), &error);
    if (dataset.filePath.isEmpty()) {
        std::fprintf(stderr, "Cannot prepare the data file: %s\n", qPrintable(error));
        return 1;
    }

    // Made absolute now, because the working folder changes below and a relative --csv would then
    // land in the temporary folder. Without --csv the file goes beside the data file, for example
    // bench-100000-dense.csv for a dense set of 100000 documents.
    const QString csvPath =
        QFileInfo(parser.isSet(csvFile)
                      ? parser.value(csvFile)
                      : QDir(QFileInfo(dataset.filePath).absolutePath())
                            .absoluteFilePath(
                                QStringLiteral("bench-%1%2.csv")
                                    .arg(documents)
                                    .arg(dataset.dense ? QStringLiteral("-dense") : QString())))
            .absoluteFilePath();

    // The cases write (saves): they run on a copy in a working folder of their own. A print-out
    // measured for its memory runs on the copy of the run that started it.
    const bool memoryChild = parser.isSet(printMemory);
    // Absolute for the same reason: the processes started for --memory inherit the changed working
    // folder and must still find the cached file.
    const QString dataFolder = QDir(parser.value(data)).absolutePath();
    // Removed with its contents when main returns. The raw connection is declared later and so is
    // destroyed first, before its file goes away.
    QTemporaryDir work;
    const QString workPath = memoryChild ? parser.value(workFolder) : work.path();
    QDir::setCurrent(workPath);
    if (!memoryChild) {
        // QFile::copy creates no folders and refuses to overwrite, so the folder is made first and
        // the target must not exist yet. A memory child skips both, since its parent process has
        // already made the copy.
        QDir().mkpath(QStringLiteral("Uninstall"));
        if (!QFile::copy(dataset.filePath, Connection::defaultDataFilePath())) {
            std::fprintf(stderr, "Cannot copy the data file into %s\n", qPrintable(workPath));
            return 1;
        }
    }
    const double preparedSeconds = timer.elapsed() / 1000.0;

    ScriptedResponder responder; // every question answered Yes, every message recorded
    // Set before anything can print. Print-outs then go to Bench::present, and the window they
    // would belong to is ignored.
    PrintOuts::setPresenter([](Report &report, QWidget *) { Bench::present(report); });
    Parent *parent = signIn(&error);
    if (!parent) {
        std::fprintf(stderr, "Cannot sign in: %s\n", qPrintable(error));
        return 1;
    }
    // The timers of the main and the welcome window would fire inside other cases' timings.
    parent->AccTimer->stop();
    parent->InvTimer->stop();
    parent->reloadItemList();
    // An interval of 0 makes the timer due on the next pass of the event loop, which processEvents
    // runs right here. Its work is thus done before the first case is timed.
    parent->AccTimer->setInterval(0);
    parent->AccTimer->start();
    QCoreApplication::processEvents();
    // The cast gives null when the child window is not a Navigation, and there is then no timer to
    // stop.
    if (auto *welcome =
            qobject_cast<Navigation *>(parent->childWindow(QStringLiteral("Navigation"))))
        welcome->TodayTimer->stop();

    // A second connection to the same working copy, apart from the program's own MDXconn. The raw
    // SQL and the row counts below go through it.
    Connection raw;
    if (!raw.open(Connection::defaultDataFilePath(), &error)) {
        std::fprintf(stderr, "Cannot open the data file: %s\n", qPrintable(error));
        return 1;
    }
    const Bench::Context context{dataset, raw, parent, responder};
    // The process started for --memory ends in this branch. It runs no cases and answers with one
    // line on stdout, which the loop further down takes apart.
    if (memoryChild) {
        const std::optional<Bench::MemoryUse> use =
            Bench::printOutMemory(context, parser.value(printMemory), &error);
        delete parent;
        if (!use) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // The words are separated by spaces, so the free text, a reason or the pages, has to come
        // last: "unknown 120.5 reason" or "peak 120.5 310.2 pages". Changing this order means
        // changing the reading side too.
        if (use->unknown)
            print(
                QStringLiteral("unknown %1 %2\n").arg(use->beforeMb, 0, 'f', 1).arg(*use->unknown));
        else
            print(QStringLiteral("peak %1 %2 %3\n")
                      .arg(use->beforeMb, 0, 'f', 1)
                      .arg(use->peakMb, 0, 'f', 1)
                      .arg(use->pages));
        return 0;
    }
    Bench::Cases cases;
    Bench::addDocumentCases(cases, context);
    Bench::addStockCases(cases, context);
    Bench::addCatalogueCases(cases, context);
    Bench::addChallanCases(cases, context);
    Bench::addProductionCases(cases, context);
    Bench::addFigureCases(cases, context);
    Bench::addReportCases(cases, context);
    Bench::addOpeningCases(cases, context);
    Bench::addNoteCases(cases, context);
    Bench::addAdminCases(cases, context);
    Bench::addProfitCases(cases, context);
    Bench::addEventCases(cases, context);
    Bench::addDenseYearCases(cases, context);

    // Each step starts once the log of the last writes has been copied into the file.
    Bench::setSettle([&raw, parent] {
        for (const Connection *connection : {&raw, &parent->MDXconn})
            if (WalCheckpointer *copier = connection->checkpointer())
                copier->waitUntilIdle();
    });
    Bench::RunOptions options;
    // With --check one timed run is left, besides the warm-up. Otherwise at least one is forced,
    // so --runs 0 or text that is not a number still gives a median.
    options.runs = parser.isSet(check) ? 1 : std::max(1, parser.value(runs).toInt());
    // values() collects every --filter given, while value() takes only the last --skip.
    options.filters = parser.values(filter);
    options.skip = parser.value(skip);
    const QList<Bench::Result> results = Bench::runCases(cases, options);

    // Counted after the cases, in the working copy they wrote to, so rows they left behind are
    // included. The file size printed below is that of the cached file instead.
    const qint64 headers =
        raw.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toLongLong();
    const qint64 inScope = raw.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE "
                                                     "CompanyID = 1 AND FYID = 1"))
                               .toLongLong();
    const qint64 stockLines =
        raw.scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toLongLong();
    const qint64 accountLines =
        raw.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions")).toLongLong();
    // arg() fills the lowest number still open, so the dense mark, %8, comes last in the chain
    // although it stands near the front. The size is an integer division: 1572864 bytes print as 1
    // MB.
    print(
        QStringLiteral(
            "\nMeridex benchmark: %1 documents%8 (%2 headers, %3 in the signed-in company "
            "and year; %4 stock lines, %5 account lines), file %6 MB, %7\n")
            .arg(documents)
            .arg(headers)
            .arg(inScope)
            .arg(stockLines)
            .arg(accountLines)
            .arg(QFileInfo(dataset.filePath).size() / 1048576)
            .arg(dataset.generationSeconds > 0
                     ? QStringLiteral("generated in %1 s").arg(dataset.generationSeconds, 0, 'f', 1)
                     : QStringLiteral("from the cache (ready in %1 s)")
                           .arg(preparedSeconds, 0, 'f', 1))
            .arg(dataset.dense ? QStringLiteral(", dense") : QString()));
    print(QStringLiteral("Median and spread (fastest–slowest) of %1 runs after a warm-up; "
                         "Release build.\n\n")
              .arg(options.runs));
    print(Bench::table(results));

    if (parser.isSet(memory) && !parser.isSet(check)) {
        const double limitMb = parser.value(memoryLimit).toDouble();
        print(QStringLiteral("\nPeak memory of each print-out shown in the print preview and "
                             "saved as a PDF file, in a process of its own (resident MB; "
                             "\"before\" is the signed-in process before it prints, \"peak\" "
                             "the process's peak while it prints, reset just before it, \"own\" "
                             "the peak less before; a process past %1 MB is stopped):\n\n"
                             "| print-out | pages | before MB | peak MB | own MB |\n"
                             "|---|---:|---:|---:|---:|\n")
                  .arg(limitMb, 0, 'f', 0));
        // Uses the same name filter as the cases, but --skip is not applied here.
        for (const Bench::PrintOut &out : Bench::printOuts(context)) {
            if (!options.wanted(out.name))
                continue;
            // The child gets the same --data, --docs and --dense so that it arrives at the same
            // cached data set, and --work so that it signs in to this run's copy.
            QProcess child;
            QStringList arguments{QStringLiteral("--data"),         dataFolder,
                                  QStringLiteral("--docs"),         QString::number(documents),
                                  QStringLiteral("--work"),         workPath,
                                  QStringLiteral("--print-memory"), out.name};
            if (parser.isSet(dense))
                arguments << QStringLiteral("--dense");
            child.start(QCoreApplication::applicationFilePath(), arguments);
            bool stopped = false;
            // Wakes every 200 ms to compare the child's present memory with the limit. A short
            // rise between two readings can pass unnoticed.
            while (!child.waitForFinished(200)) {
                // waitForFinished also returns false when the process never started or has already
                // ended. Without this check the loop would not end in those cases.
                if (child.state() == QProcess::NotRunning)
                    break;
                if (residentMb(child.processId()) > limitMb) {
                    child.kill();
                    // Waits without a time limit until the killed process is gone. The next pass
                    // then finds it not running and leaves the loop.
                    child.waitForFinished(-1);
                    stopped = true;
                }
            }
            // Tested before the exit code, as a killed child would otherwise be listed as failed.
            if (stopped) {
                print(QStringLiteral("| %1 | stopped | | over %2 | |\n")
                          .arg(out.name)
                          .arg(limitMb, 0, 'f', 0));
                continue;
            }
            // For "peak 120.5 310.2 14" the parts are the kind, the memory before, the peak and
            // the pages. Empty output still splits into one empty part, so the size check below
            // also catches a child that printed nothing.
            const QStringList figures =
                QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
            if (child.exitCode() != 0 || figures.size() < 3) {
                print(
                    QStringLiteral("| %1 | failed: %2 | | | |\n")
                        .arg(out.name, QString::fromUtf8(child.readAllStandardError()).trimmed()));
                continue;
            }
            if (figures[0] == QLatin1String("unknown")) {
                print(QStringLiteral("| %1 | cannot tell: %2 | %3 | | |\n")
                          .arg(out.name, figures.mid(2).join(u' '), figures[1]));
                continue;
            }
            // The peak less before, here 310.2 - 120.5 = 189.7, is held at 0 in case the peak
            // reads lower than the first figure.
            print(QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
                      .arg(out.name, figures.mid(3).join(u' '), figures[1], figures[2])
                      .arg(qMax(0.0, figures[2].toDouble() - figures[1].toDouble()), 0, 'f', 1));
        }
    }

    QFile out(csvPath);
    // A CSV that cannot be written is reported but leaves the exit code as it is, since the table
    // has already been printed.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(Bench::csv(results, documents).toUtf8());
        print(QStringLiteral("\nCSV: %1\n").arg(csvPath));
    } else {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(csvPath));
    }

    // A missed target counts against the run only when its case names no owner. An error, which
    // includes an answer that differs from the raw SQL's, counts in either case.
    bool allRan = true;
    bool allMet = true;
    for (const Bench::Result &r : results) {
        allRan = allRan && r.error.isEmpty();
        allMet = allMet && (r.met() || !r.spec.owner.isEmpty());
    }
    // Deleted by hand, as signIn hands over a plain pointer, and while the raw connection and the
    // working folder still exist.
    delete parent;
    if (!allRan)
        return 1;
    // The condition reads as (allMet || check) ? 0 : 3. So 3 means that everything ran but a
    // target was missed, and --check never gives 3.
    return allMet || parser.isSet(check) ? 0 : 3;
}
