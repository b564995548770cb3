/*
 * Shows a small window while a long check of the data file runs. The watch member calls progress()
 * with the elapsed time; the window is built on the first call that reaches the threshold and
 * deleted on the call that reports the end.
 */
#include "shell/datafilechecknotice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace meridex {

DataFileCheckNotice::DataFileCheckNotice()
    : mWatch([this](qint64 elapsedMs, bool ended) { progress(elapsedMs, ended); })
{
}

DataFileCheckNotice::~DataFileCheckNotice()
{
    // The QPointer turns null when its window is deleted, so this does nothing if progress() has
    // already removed it.
    delete mWindow;
}

void DataFileCheckNotice::progress(qint64 elapsedMs, bool ended)
{
    if (ended) {
        delete mWindow;
        return;
    }
    // A check that ends early never shows a window: 999 ms returns here, 1000 ms goes on.
    if (elapsedMs < ShownAfterMs)
        return;
    if (!mWindow) {
        mWindow = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint);
        mWindow->setWindowTitle(QStringLiteral("Meridex"));
        auto *layout = new QVBoxLayout(mWindow);
        auto *text = new QLabel(QStringLiteral("Meridex was not closed properly last time. It is "
                                               "checking the data file before it opens it; this "
                                               "may take a while."),
                                mWindow);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto *bar = new QProgressBar(mWindow);
        bar->setRange(0, 0); // how long the check takes is not known
        layout->addWidget(bar);
        mWindow->setMinimumWidth(360);
        mWindow->show();
    }
    // The check runs on a thread of its own: the window is painted while the opening waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace meridex
