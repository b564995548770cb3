#pragma once

#include "documents/common/tradingwindow.h"
#include "documents/sales/saleconversion.h"

#include <QList>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentSearch;
class Report;
namespace Quotation {
struct Values;
}
namespace QuotationPrintOuts {
struct Quotation;
}

// The window of a customer offer document that never posts: the quotations (kind 91) and,
// configured by another Setup, the sale orders. Header (number, date, a reference line, its
// date text, terms of payment, employee, remarks, terms and conditions), the customer panel
// with its pick list and contact person, the item grid at selling prices with the item panel
// and the item's last sales (a configuration may leave the panel out), the line totals and the
// total in words; Save, Print, browse, Delete, the cancel mark, and the Convert buttons, each
// saving the document together with the document made from it (SaleConversion) and, a second
// later, starting a new document and opening the new one in its own window.
//
// The core entry is the kind's: Quotations calls Quotation::check/save/remove; a configuration
// for another kind (the sale orders) derives, passes its Setup to the protected constructor and
// overrides the four entry hooks with its own entry (saleConversionRequest() gives the Convert
// button's request). The print-out gets what the window shows: subject is the reference line
// (D1), validTill its date text (D1Date).
class Quotations : public TradingWindow
{
    Q_OBJECT

public:
    // One Convert button: its control and timer, and its row of the window's table of targets
    // (caption, after-save step, right, target kind).
    struct Conversion
    {
        QPushButton *Quotations::*button;
        QTimer *Quotations::*timer;
        ConversionTarget target;
    };

    struct Setup
    {
        DocumentDescriptor descriptor;
        TradingSetup trading;
        QString referenceCaption;       // D1: "Subject Line"
        QString referenceDefault;       // D1 of a new document: "QUOTATION"
        QString referenceDateCaption;   // D1Date: "Valid Till"
        bool contactShown = true;       // "Contact Person" (text6)
        bool registrationShown = false; // the customer's "GST Reg. No." and "NTN" boxes
        bool itemPanelShown = true;     // the item panel beside the item pick list
        QString conditionsColumn;       // Companies column of the default terms; empty: no box
        QString conditionsCaption;
        QString conditionsButton; // the "set as default" button's caption
        QString settingsWindow;   // "Print Settings" opens it; empty: no button
        QList<Conversion> conversions;
        // The amount in words: of the total including tax (else of the value before discount and
        // taxes, the sale order's amount).
        bool wordsOfTotalInclTax = true;
        // The print-out follows the company's quotation format (Session::QuoteType); false: the
        // kind has one print-out of its own, whatever that setting.
        bool layoutFromQuoteType = true;
        // The print-out of the document just saved, from what the window shows (null: none).
        std::function<std::unique_ptr<Report>(const QuotationPrintOuts::Quotation &)> printOut;
        // The search window of "Find".
        std::function<DocumentSearch *(DocumentHandOver *, QWidget *)> search;
    };

    explicit Quotations(QWidget *parent = nullptr);
    ~Quotations() override;

    static Setup quotationSetup();

    // The after-save steps (SaveMode): 0 new, 1 print, 2 to 5 the conversions.
    enum SaveMode {
        SaveAndInvoiceSimple = 2,
        SaveAndInvoice = 3,
        SaveAndChallan = 4,
        SaveAndOrder = 5,
    };

    // ---- Controls (the shared ones are TradingControls') ----
    QLineEdit *Subject = nullptr; // the reference line (D1)
    QLineEdit *PartyContact = nullptr;
    QPlainTextEdit *Conditions = nullptr;
    QPushButton *TermsDef = nullptr;
    QPushButton *SetBttn = nullptr;
    QLineEdit *SED = nullptr;            // hidden
    QLabel *ConvLbl = nullptr;           // "Converted To:"
    QLabel *ConvLbl1 = nullptr;          // text9
    QLabel *ConvLbl2 = nullptr;          // text10
    QLabel *ConvLbl3 = nullptr;          // text11
    QPushButton *ConvertBttn = nullptr;  // "Convert Order"
    QPushButton *ConvertBttn2 = nullptr; // "Convert D.C."
    QPushButton *ConvertBttn3 = nullptr; // "Convert Invoice (Tax)"
    QPushButton *ConvertBttn4 = nullptr; // "Convert Invoice"
    QTimer *ConvertTimerOrder = nullptr;
    QTimer *ConvertTimerDC = nullptr;
    QTimer *ConvertTimerInvoice = nullptr;
    QTimer *ConvertTimerInvoiceSimple = nullptr;
    PickList *ItemCodeList = nullptr;

    // The quotation on screen as plain values.
    Quotation::Values values() const;

protected:
    Quotations(const Setup &setup, QWidget *parent);

    void DocumentTotals() override;
    void clearKindHeader() override;
    void afterNewDocument() override;
    void fillKindHeader(const QSqlRecord &header) override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void partyShown(const RecordSet *account) override;
    void printDocument() override;
    void find() override;

    // The conversion asked by the Convert button now saving (AfterSave), if any.
    std::optional<SaleConversion::Request> saleConversionRequest() const;

private:
    void buildOfferHeader();
    void buildOfferTotals();
    void buildOfferButtons();
    void setAsDefault();

    Setup mQuotationSetup;
};

} // namespace meridex
