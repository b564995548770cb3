#pragma once

#include "platform/report/reportpage.h"
#include "signedinfixture.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>

class QWidget;

namespace meridex {

class DocumentLines;
class LineGrid;

// Signed in as the administrator, for tests that drive a document window as an operator does.
// Print-outs are laid out into `printed` (their titles into `printedTitles`) instead of being
// shown.
class DocumentWindowFixture : public SignedInFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a row to the data file through the fixture's own connection.
    void add(const char *table, const QStringList &columns, const QVariantList &values);
    int count(const QString &sql, const QVariantList &params = {});
    // Loads the main window's cached account list (and item list) now.
    void loadCachedLists(bool items);

    // Starts editing a cell of grid, types text (an empty text deletes the cell's text) and
    // presses Enter. Returns false when the grid refused to start the edit.
    static bool editCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                         const QString &text);
    // As editCell, and true only when the grid also took the value (a refused value keeps the
    // cell in editing).
    static bool storeCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                          const QString &text);

    // Activates the main window, gives the first widget of order the focus and presses Tab
    // from each widget in turn, expecting the focus in the next one.
    void expectTabOrder(std::initializer_list<QWidget *> order);

    // Waits until cond() holds or about two seconds have passed.
    static bool waitFor(const std::function<bool()> &cond);

    QList<QList<ReportPage>> printed; // the pages of every print-out shown
    QStringList printedTitles;
};

} // namespace meridex
