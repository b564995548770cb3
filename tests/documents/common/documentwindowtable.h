#pragma once

#include <QString>
#include <ostream>
#include <vector>

namespace meridex {

// A document window as the drill-down table and the main menu reach it: the kind it shows, the
// registered window, the browse right that guards opening a stored document and the right its
// menu entry asks (0: no entry opens it).
struct DocumentWindowCase
{
    int kind;
    QString window;
    int browseRight;
    int menuRight;
};

// Every registered window that takes the document hand-over for a kind: a document window
// registered later, with its kind's row in the drill-down table, joins the table by itself.
std::vector<DocumentWindowCase> documentWindows();

// The window's name in the names and messages of the tables' tests.
void PrintTo(const DocumentWindowCase &row, std::ostream *out);

} // namespace meridex
