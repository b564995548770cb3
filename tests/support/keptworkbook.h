#pragma once

#include <QTemporaryDir>

class XlsxReader;

// Stands in for the desktop's opener while it lives: the workbook an export hands to the opener
// is copied to path(), where read() picks it up, so that a test clicks a window's Excel button
// and reads what the operator would see.
class KeptWorkbook
{
public:
    KeptWorkbook();
    ~KeptWorkbook();

    QString path() const;

    // Waits (up to ten seconds) for the copy of the next export, reads it into book and removes
    // it; false, with a test failure, when none came or it cannot be read.
    bool read(XlsxReader &book);

private:
    QTemporaryDir mFolder;
};
