#pragma once

#include "documents/common/orderwindow.h"
#include "documents/sales/saleconversion.h"

#include <functional>
#include <memory>

namespace meridex {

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
class Quotations : public OrderWindow
{
    Q_OBJECT

public:
    struct Setup : OrderWindow::Setup
    {
        // The print-out follows the company's quotation format (Session::QuoteType); false: the
        // kind has one print-out of its own, whatever that setting.
        bool layoutFromQuoteType = true;
        // The print-out of the document just saved, from what the window shows (null: none).
        std::function<std::unique_ptr<Report>(const QuotationPrintOuts::Quotation &)> printOut;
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

    // ---- Controls (the shared ones are OrderWindow's) ----
    QLineEdit *Subject = nullptr;                // the reference line (D1)
    QTimer *ConvertTimerOrder = nullptr;         // "Convert Order" (ConvertBttn)
    QTimer *ConvertTimerDC = nullptr;            // "Convert D.C." (ConvertBttn2)
    QTimer *ConvertTimerInvoice = nullptr;       // "Convert Invoice (Tax)" (ConvertBttn3)
    QTimer *ConvertTimerInvoiceSimple = nullptr; // "Convert Invoice" (ConvertBttn4)

    // The quotation on screen as plain values.
    Quotation::Values values() const;

protected:
    Quotations(const Setup &setup, QWidget *parent);

    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void partyShown(const RecordSet *account) override;
    void printDocument() override;

    // The conversion asked by the Convert button now saving (AfterSave), if any.
    std::optional<SaleConversion::Request> saleConversionRequest() const;

private:
    Setup mQuotationSetup;
};

} // namespace meridex
