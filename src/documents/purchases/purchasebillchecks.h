#pragma once

#include "documents/common/tradingchecks.h"
#include "domain/countingrules.h"

#include <QDate>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

namespace PurchaseBill {
struct Values;
}

// The check steps of a purchase bill; PurchaseBill::check (purchasebillentry.h) runs them in
// their order. Each returns the message shown under "Cannot Save", or an empty text when the
// bill passes.
namespace PurchaseBillChecks {

QString vendorInvoiceNo(const QString &vendorInvoiceNo);
QString purchaseAccount(const QString &purchaseAccountName);
QString vendor(const QString &vendorName);
// The retail / cash vendor cannot be left owed: the bill's balance must be 0.00.
QString cashVendorBalance(qint64 vendorCode, double balance);
using TradingChecks::location;
QString amountPaid(double received, double netTotal);

// Another bill of the same vendor already carries this vendor invoice number in the year and
// company (payments pick bills by it); otherDocNo is that bill's number.
QString vendorInvoiceUsed(std::optional<qint64> otherDocNo);
// Whether refusal is vendorInvoiceUsed's, whichever bill it names.
bool isVendorInvoiceUsed(const QString &refusal);
QString cannotDeleteTitle(); // "Cannot Delete"

// The stored header of a bill, as the checks compare it with the window (partyCode: the
// vendor).
using Stored = StoredHeader;

// Settlement rows that other documents (payments, returns) keep against the bill's open item:
// same number, date, vendor and vendor invoice number in the year and company, written by a
// document that is not a bill and is not cancelled. nullopt on a database error.
std::optional<int> settlementCount(const Connection &connection, const Stored &bill,
                                   QString *error = nullptr);

// The number of another uncancelled purchase bill (with or without sales tax) of the vendor in
// the year and company whose vendor invoice number is the given one (letter case ignored);
// exceptTranNo is the bill itself. An inner nullopt: none; nullopt on a database error.
std::optional<std::optional<qint64>>
billWithVendorInvoice(const Connection &connection, const CountingRules::Scope &scope,
                      qint64 vendorCode, const QString &vendorInvoiceNo, qint64 exceptTranNo,
                      QString *error = nullptr);

} // namespace PurchaseBillChecks
} // namespace meridex
