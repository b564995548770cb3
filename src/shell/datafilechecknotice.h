#pragma once

#include "platform/db/datafileprobe.h"

#include <QPointer>

class QWidget;

namespace meridex {

// The start-up's sign that the data file is being checked: while the look at the data file after
// a crash (probeDataFile) has taken more than a second, a small window says so, and it goes when
// the look ends. It watches every look while it lives (DataFileCheckWatch).
class DataFileCheckNotice
{
public:
    DataFileCheckNotice();
    ~DataFileCheckNotice();
    DataFileCheckNotice(const DataFileCheckNotice &) = delete;
    DataFileCheckNotice &operator=(const DataFileCheckNotice &) = delete;

    // What the look tells while it runs (see DataFileCheckProgress): the window shows from a
    // second on and goes at the end.
    void progress(qint64 elapsedMs, bool ended);

    // The window while it is shown, else null.
    QWidget *window() const { return mWindow; }

    static constexpr qint64 ShownAfterMs = 1000;

private:
    QPointer<QWidget> mWindow;
    DataFileCheckWatch mWatch;
};

} // namespace meridex
