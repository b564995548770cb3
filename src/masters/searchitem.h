#pragma once

#include "reportframe/reportwindow.h"

namespace meridex {

// The welcome window's item search: every item and service whose code, name, category,
// sub-category or brand contains the word, with its price, rack, unit and stock in hand in the
// signed-in year and company. Read once when the window opens.
class SearchItem : public ReportWindow
{
    Q_OBJECT

public:
    // word: the search text (untrimmed), as the welcome window's search box holds it.
    explicit SearchItem(const QString &word, QWidget *parent = nullptr);

    // The text of the welcome window's search box, or an empty text when it is not open.
    static QString welcomeSearchText();

    QTableView *ItemGrid = nullptr;
};

} // namespace meridex
