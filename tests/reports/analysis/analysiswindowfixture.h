#pragma once

#include "analysisyear.h"
#include "documents/common/documentwindowfixture.h"

class QTableView;

namespace meridex {

class ItemAnalysisWindow;

// Signed in as the administrator, with the analysis year (test::AnalysisYear) written into the
// signed-in year and company and the cached lists loaded.
class AnalysisWindowFixture : public DocumentWindowFixture
{
protected:
    void SetUp() override;

    // Opens the registered window through the main window.
    ItemAnalysisWindow *open(const char *name);
    // The shown rows of a grid, each as the texts of columns joined by "|".
    static QStringList rows(const QTableView *grid, const QList<int> &columns);
    // Moves the focus out of a code box as the operator's Tab does.
    static void leave(QWidget *box);

    test::AnalysisYear year;
};

} // namespace meridex
