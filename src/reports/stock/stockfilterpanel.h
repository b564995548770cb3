#pragma once

#include "reports/stock/stockchecks.h"
#include "reports/stock/stockselection.h"

#include <QObject>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace meridex {

class Connection;
class ItemCodeEntry;
class PickList;
class ReportWindow;

// The named controls of the item filters, as the windows that show them hold them.
struct StockFilterControls
{
    // Options; exactly one is selected ("All Inventory Items" when the window opens).
    QRadioButton *AllOpt = nullptr;
    QRadioButton *SelectOpt = nullptr;
    QRadioButton *RangeOpt = nullptr;
    QComboBox *Cat = nullptr;        // categories but 'Service': shows the name, bound to the code
    QCheckBox *SubTypeOpt = nullptr; // "Sub Category"
    QComboBox *SubList = nullptr;    // the chosen category's sub-categories
    QLineEdit *CodeFrom = nullptr;
    QLineEdit *CodeTo = nullptr;
    QLineEdit *AccFrom = nullptr; // the names of the items of CodeFrom and CodeTo
    QLineEdit *AccTo = nullptr;
    PickList *InvCodeList = nullptr;
    QCheckBox *SelectSub = nullptr;   // "Brand Name" (not on the bin cards)
    QComboBox *SubCat = nullptr;      // brands
    QCheckBox *LocationOpt = nullptr; // "Location" (not on the bin cards)
    QComboBox *LocationList = nullptr;
};

// The item filters the stock balances, the expiry list and the bin cards share: "All Inventory
// Items", a category (narrowed to a sub-category) or a range of item codes with the item pick
// list, and, where the window has them, a brand and a location. The panel creates the controls
// in its window under the names the windows give them, keeps them enabled as the options say,
// fills the sub-categories of the chosen category and reads what a run uses.
class StockFilterPanel : public QObject, public StockFilterControls
{
    Q_OBJECT

public:
    struct Setup
    {
        // The bin cards' panel: its option captions ("Inventory Category"), no brand and no
        // location, and options that clear the controls they disable.
        bool binCards = false;
        // The production and consumption reports' panel: the category options and the location
        // alone (no range of item codes, no brand); the location stands in the range's row.
        bool categoriesOnly = false;
        int left = 120; // twips of the window
        int top = 480;
    };

    StockFilterPanel(QWidget *window, Connection *connection, const Setup &setup);

    // The locations' combo (shows LocationName, bound to LocationID; the operator may type),
    // as the panel and the stock ledger use it.
    static QComboBox *locationCombo(QWidget *window, Connection *connection);

    // The items a run covers, as the options and boxes stand.
    StockReports::ItemSelection selection() const;
    // The chosen brand and location, when their boxes are ticked and the text is one of the list.
    std::optional<int> brandId() const;
    std::optional<int> locationId() const;
    // The brand's and the location's shown texts when their boxes are ticked (print-out labels).
    std::optional<QString> brandName() const;
    std::optional<QString> locationName() const;
    // Binds the panel's filters to the window's report parameters (see putSelection): the
    // selection, "brandId", "locationId" and, for the print-outs, "brandName", "locationName".
    void bindTo(ReportWindow &window) const;
    // What the checks before a run read.
    StockChecks::Filters filters() const;
    // Gives the focus to the control a refusal names.
    void focus(StockChecks::Focus focus) const;

private:
    void optionChosen();
    void categoryChanged();

    Setup mSetup;
    Connection *mConnection;
    ItemCodeEntry *mCodes = nullptr;
};

} // namespace meridex
