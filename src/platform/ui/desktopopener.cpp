#include "platform/ui/desktopopener.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace meridex {

namespace {

// An opener that fails does so at once; a late exit is the end of the program it started.
constexpr qint64 FailureWindowMs = 20000;

QString &standIn()
{
    static QString program;
    return program;
}

QString openerProgram()
{
    if (!standIn().isEmpty())
        return standIn();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#else
    return QString();
#endif
}

} // namespace

void setDesktopOpener(const QString &program)
{
    standIn() = program;
}

void openInDesktop(const QString &path, const std::function<void(const QString &reason)> &failed)
{
    const QString program = openerProgram();
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    if (program.isEmpty()) {
        // The platform's own services answer at once.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            failed(QStringLiteral("no program could open it"));
        return;
    }
#endif
    if (program.isEmpty()) {
        failed(QStringLiteral("no program to open files (xdg-open) is installed"));
        return;
    }
    // Not parented: the opener, and the spreadsheet program it may wait for, outlive this
    // program's windows; the process object goes when the opener ends.
    auto *opener = new QProcess;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, failed](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             failed(QStringLiteral("the program \"%1\" could not be started")
                                        .arg(opener->program()));
                             opener->deleteLater();
                         }
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed, started](int exitCode, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exitCode != 0)
                             && started->elapsed() < FailureWindowMs)
                             failed(QStringLiteral("no program could open it"));
                         opener->deleteLater();
                     });
    opener->start(program, {path});
}

} // namespace meridex
