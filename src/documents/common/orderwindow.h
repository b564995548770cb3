#pragma once

#include "documents/common/tradingwindow.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

class QTimer;

namespace meridex {

class DocumentSearch;
struct LineTotals;
struct PartyDocumentValues;

// The window of a document that never posts: the quotations and sale orders (Quotations) and
// the purchase orders (PurchaseOrders), each a Setup of it. Header (number, date, an optional
// reference line, its date text, terms of payment, employee, the "Converted To:" labels), the
// party panel with its pick list, the item grid (the item panel beside its pick list, or only
// the product serials), the line totals under their columns, the total in words, remarks and
// optional terms and conditions with their "set as default" button; Save, Print, browse,
// Delete, the cancel mark, an optional "Print Settings" and the Convert buttons, each saving
// the document together with the document made from it. No Post button and no voucher: every
// such document is stored posted. The kind's window names its core entry in the four entry
// hooks and lays out its print-out.
class OrderWindow : public TradingWindow
{
    Q_OBJECT

public:
    // One Convert button: its control, and its row of the window's table of targets (caption,
    // after-save step, right, target kind).
    struct Conversion
    {
        QPushButton *OrderWindow::*button;
        ConversionTarget target;
    };

    // A line total shown under its grid column (the other totals are kept on hidden boxes).
    struct ShownTotal
    {
        QLineEdit *TradingControls::*box;
        double LineTotals::*value;
        QString column; // the grid column it stands under
        int left = 0, width = 0;
    };

    struct Setup
    {
        DocumentDescriptor descriptor;
        TradingSetup trading;
        QString referenceCaption;     // D1: "Subject Line"; empty: no reference line
        QString referenceDefault;     // D1 of a new document: "QUOTATION"
        QString referenceDateCaption; // D1Date: "Valid Till"
        int referenceDateWidth = 2200;
        QStringList convertedCaptions;  // the "Converted To:" labels, text9 onwards
        bool contactShown = false;      // "Contact Person" (text6)
        bool registrationShown = false; // the party's "GST Reg. No." and "NTN" boxes
        bool itemPanelShown = false;    // the item panel (trading.itemPanel) beside the pick list
        QList<int> shownColumns;        // the grid columns shown
        QList<ShownTotal> shownTotals;
        QString conditionsColumn; // Companies column of the default terms; empty: no box
        QString conditionsCaption;
        QString conditionsButton; // the "set as default" button's caption
        QString settingsWindow;   // "Print Settings" opens it; empty: no button
        QString settingsMissing;  // what the button says when that window is not there
        QString referenceRefusal; // the check's refusal that focuses the reference (D1)
        QList<Conversion> conversions;
        // The amount in words: of the total including tax, else of the value before discount
        // and taxes.
        bool wordsOfTotalInclTax = true;
        // The search window of "Find".
        std::function<DocumentSearch *(DocumentHandOver *, QWidget *)> search;
    };

    ~OrderWindow() override;

    // A timer of a derived window as a conversion names it.
    template<class Window>
    static QTimer *OrderWindow::*timerOf(QTimer *Window::*timer)
    {
        return static_cast<QTimer * OrderWindow::*>(timer);
    }

    // ---- Controls (the shared ones are TradingControls') ----
    QLineEdit *PartyContact = nullptr; // "Contact Person"
    QPlainTextEdit *Conditions = nullptr;
    QPushButton *TermsDef = nullptr;
    QPushButton *SetBttn = nullptr;
    QLineEdit *SED = nullptr;  // hidden
    QLabel *ConvLbl = nullptr; // "Converted To:"
    QLabel *ConvLbl1 = nullptr;
    QLabel *ConvLbl2 = nullptr;
    QLabel *ConvLbl3 = nullptr;
    QPushButton *ConvertBttn = nullptr;
    QPushButton *ConvertBttn2 = nullptr;
    QPushButton *ConvertBttn3 = nullptr;
    QPushButton *ConvertBttn4 = nullptr;
    PickList *ItemCodeList = nullptr;

protected:
    // Builds the window; the kind's window then calls load().
    OrderWindow(const Setup &setup, QWidget *parent);

    const Setup &orderSetup() const { return mOrderSetup; }
    // The timer of a Convert button, which starts a new document and opens the one made.
    QTimer *conversionTimer(const QPushButton *button) const;
    // What the boxes hold under the names every such kind shares, and the party's code and
    // name under the kind's own.
    void readShownValues(PartyDocumentValues &values, QString &partyCode, QString &partyName) const;

    void DocumentTotals() override;
    void clearKindHeader() override;
    void afterNewDocument() override;
    void fillKindHeader(const QSqlRecord &header) override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    void find() override;

private:
    void buildOrderHeader();
    void buildOrderTotals();
    void buildOrderButtons();
    void setAsDefault();
    void openPrintSettings();
    QList<QLabel *> convertedLabels() const;
    // The stock column the lines are read in: in on the purchase side, else out.
    StockDirection direction() const;

    Setup mOrderSetup;
    QList<std::pair<QPushButton *, QTimer *>> mConversionTimers;
};

} // namespace meridex
