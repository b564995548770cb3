#pragma once

#include "documents/common/conversioncommand.h"
#include "documents/common/deliverydocument.h"
#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/common/tradingwindowparts.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class Report;

// What the windows of the documents that carry goods through the gate show and do differently
// (DeliveryWindow): the challans and outward gate passes, the inward gate pass.
struct DeliverySetup
{
    int kind = 0;
    QString caption; // "Delivery Challans"
    QString heading; // "DELIVERY CHALLANS"
    int openRight = 0;
    int browseRight = 0;
    // The routes of the kind's conversions (its source rule among them).
    const DocumentConversion::Routes *conversionSide = nullptr;
    StockDirection direction = StockDirection::Out;
    // The references' captions (no second: its boxes hidden), and which of them (1 or 2) holds
    // an order whose date is looked up when the box is left, by orderDate.
    QString firstReference, secondReference;
    int orderReference = 1;
    std::function<std::optional<QDate>(const Connection &, const CountingRules::Scope &,
                                       const QString &number, QString *error)>
        orderDate;
    bool secondConvertedLabel = false; // ConvLbl2: a second back-reference (text10)
    QString partyTitle;                // "Customer", "Vendor"
    QString newPartyCaption, partyEditor;
    qint64 walkInParty = 0; // the party whose buyer may be named on the document; 0: none
    // The grid (its columns' widths by ItemGrid::Column, 0 or absent: hidden), with the item
    // panel of the item's history over the kind's documents, or the serials panel alone.
    ItemGrid::Setup grid;
    QHash<int, int> columnWidths;
    bool historyPanel = false;
    bool batchBalances = false; // a typed batch is checked against the balances of the document
    int remarksLength = 0;      // 0: as the remarks box has it
    // The Convert buttons in their order in the command row, each with its width; the buttons
    // after them (before "Browse", "Retrieve Last" and "Print").
    struct Conversion
    {
        ConversionTarget target;
        int width = 1150;
    };
    QList<Conversion> conversions;
    bool printSettings = false; // "Print Settings" after the conversions, opening DCSettings
};

// The one window of the documents that carry goods through the gate: the number and date, two
// references, the party panel, the item grid of items, batches and quantities (its money
// columns hidden but kept), the location, time of supply, vehicle, driver and remarks, and the
// hidden totals. Always stored posted: no Post button. "Print" saves and shows the printed
// form; the Convert buttons save the document together with the document made from it, then
// start a new document and open that one in its own window. A kind derives from it with its
// setup and calls its core entry from the four entry hooks and print().
class DeliveryWindow : public DocumentWindow, public TradingControls
{
    Q_OBJECT

public:
    DeliveryWindow(const DeliverySetup &setup, QWidget *parent = nullptr);
    ~DeliveryWindow() override;

    // After a save (SaveAction): a new document or the printed form; the conversions' own.
    enum SaveAction { SaveAndNew = 0, SaveAndPrint = 1 };

    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    // ---- Controls (the shared ones are DocumentWindow's and TradingControls') ----
    QLabel *Label2 = nullptr;   // the heading
    QLabel *ConvLbl = nullptr;  // "Converted To:", shown while a back-reference is
    QLabel *ConvLbl1 = nullptr; // the first back-reference (text9)
    QLabel *ConvLbl2 = nullptr; // the second (text10), with secondConvertedLabel
    QLineEdit *SupplyTime = nullptr;
    QLineEdit *Vehicle = nullptr;
    QLineEdit *Driver = nullptr;
    QLineEdit *SED = nullptr;       // hidden, as TExc, GST and TInc
    QPushButton *SetBttn = nullptr; // "Print Settings", with printSettings
    PickList *ItemCodeList = nullptr;
    PickList *BatchList = nullptr;

    // The document on screen as plain values.
    DeliveryDocument::Values values() const;

protected:
    // The Convert buttons and their timers in the order of the setup's conversions.
    QList<QPushButton *> mConvertButtons;
    QList<QTimer *> mConvertTimers;

    // The printed form of the saved document (form filled from the window).
    virtual std::unique_ptr<Report> printOut(const DeliveryDocument::PrintForm &form) = 0;

    void DocumentTotals() override;
    void clearKindHeader() override;
    void afterNewDocument() override;
    void fillKindHeader(const QSqlRecord &header) override;
    void runAfterSave(int afterSave) override;
    QWidget *partyBox() const override;
    QWidget *locationBox() const override;
    // Delivery documents may always be deleted (DeliveryDocument).
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window's inputs for the core entry's check.
    DeliveryDocument::Inputs inputsOf(const DocumentInputs &inputs) const;

private:
    static DocumentDescriptor descriptorOf(const DeliverySetup &setup);
    void buildHeader();
    void buildGrid();
    void buildBelowGrid();
    void buildButtons();
    void partyChanged();
    void showConvertedTo();
    void printForm();

    DeliverySetup mSetup;
};

} // namespace meridex
