#pragma once

#include "documents/common/returnprintouts.h"
#include "documents/common/tradingwindow.h"

#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;

namespace meridex {

namespace ReturnNote {
struct Values;
}

// What a return window shows beyond its trading setup: the kind of note and its print-out.
struct ReturnWindowSetup
{
    TradingSetup trading;
    QString noteTypeCaption; // "Nature of Credit Note", "Nature of Debit Note"
    QStringList noteTypes;   // the return, then the rate adjustment
    std::function<std::unique_ptr<Report>(const ReturnPrintOuts::Note &)> printOut;
};

// The return window of both sides (SaleReturns, PurchaseReturns): a trading window for a credit
// or debit note against one returned invoice or bill. Its item grid has no batch list and no
// stock check, but takes only a batch the item has had; leaving the returned document's number
// looks the document up (its date, and of a bill the vendor's invoice number and date); the
// note's kind decides whether its lines move stock, and a return whose goods go otherwise than
// the company's setting for returns says tells so once saved ("Inventory Movement"). Check, save
// and delete are ReturnNote's (returnnote.h); "Print" shows the note's print-out, "Voucher" its
// voucher.
class ReturnWindow : public TradingWindow
{
    Q_OBJECT

public:
    // The sale return window's descriptor and setup (the purchase side starts from them).
    static DocumentDescriptor saleNoteDescriptor();
    static ReturnWindowSetup saleNoteSetup();

    QComboBox *NoteType = nullptr;    // 0: a return, 1: a rate adjustment (text7)
    QLineEdit *SED = nullptr;         // never shown
    QLineEdit *GTotal = nullptr;      // never shown
    PickList *ItemCodeList = nullptr; // the item pick list of the grid

    // The note on screen as plain values.
    ReturnNote::Values values() const;

protected:
    ReturnWindow(const DocumentDescriptor &descriptor, const ReturnWindowSetup &setup,
                 QWidget *parent = nullptr);
    ~ReturnWindow() override;

    void showKindTotals(const InvoiceTotals &totals) override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void partyShown(const RecordSet *account) override;
    void orderReferenceLeft(QLineEdit *reference) override;
    void printDocument() override;

private:
    bool sale() const { return setup().side == TradeSide::Sale; }
    // The returned document's number box: D1 of a sale return, D2 of a purchase return.
    QLineEdit *returnedNumber() const;
    // Its date, picked: D1Dt of a sale return, D2Dt of a purchase return.
    ReferenceDate *returnedDate() const;
    void buildNoteHeader();
    void setFocusOrder();

    ReturnWindowSetup mReturnSetup;
};

} // namespace meridex
