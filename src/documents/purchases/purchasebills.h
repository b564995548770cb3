#pragma once

#include "documents/common/tradingwindow.h"

namespace meridex {

namespace PurchaseBill {
struct Values;
}

// The purchase bill window: a sale invoice's trading window turned round. Lines bring stock in,
// the party is the vendor with the vendor's invoice number, and the save debits a purchase
// account and writes the vendor's open item. Its after-save steps (PrintKind) are
// TradingWindow's: SaveAndNew, SaveAndPrint ("Print"), SaveAndVoucher. PurchaseBills is the
// window of the bills with sales tax (kind 21, PurchaseBill1); PurchaseBillsSimple
// (purchasebillssimple.h) the same window configured for the bills without tax (kind 22).
class PurchaseBills : public TradingWindow
{
    Q_OBJECT

public:
    explicit PurchaseBills(QWidget *parent = nullptr);
    ~PurchaseBills() override;

    static DocumentDescriptor billDescriptor();
    static TradingSetup billSetup();

    // The bill on screen as plain values.
    PurchaseBill::Values values() const;

protected:
    PurchaseBills(const DocumentDescriptor &descriptor, const TradingSetup &setup, QWidget *parent);

    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    // The party and account refusals of the kind's checks name the party and account boxes.
    QWidget *boxNamedBy(const QString &refusal) const override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void orderReferenceLeft(QLineEdit *reference) override;
    void printDocument() override;
    void find() override;
};

} // namespace meridex
