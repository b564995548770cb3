#pragma once

#include "documents/common/tradingdocument.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

namespace meridex {

class Connection;

// The check steps that a sale invoice and a purchase bill share: their stored header, the
// settlements other documents keep against their open item, and the delete guard.
namespace TradingChecks {

// The first refusal of checks run in order, or an empty text when all pass.
QString firstRefusal(std::initializer_list<QString> refusals);
// message when refused, else an empty text.
QString refusedIf(bool refused, const QString &message);
// message when the amount received or paid exceeds the net total (in whole cents).
QString amountAboveTotal(double amount, double netTotal, const QString &message);
QString location(bool locationValid);

// The stored header of an invoice or bill, as the checks compare it with the window.
struct Stored
{
    qint64 tranNo = 0;
    int kind = 0;
    qint64 docNo = 0;
    QDate date;
    qint64 partyCode = 0;     // PartyCode2: the customer or vendor
    double balance = 0;
    bool posted = false;
    bool cancel = false;
    int fyId = 0;
    int companyId = 0;
    QString vendorInvoiceNo = {}; // D1: a bill's vendor invoice number
};
// nullopt when the document is no longer stored or on a database error (*error set then).
std::optional<Stored> loadStored(const Connection &connection, qint64 tranNo,
                                 QString *error = nullptr);

// What the window states besides the document's values.
struct Inputs
{
    QString docNoText;             // the number box as typed
    std::optional<Stored> stored;  // the document as stored; unset for a new one
    QDate fyStart, fyEnd;
    bool locationValid = false;    // the location box holds an entry of its list
    bool employeeValid = true;     // the employee box is empty or holds an entry of its list
};

// Settlement rows that other documents keep against the stored document's open item in the
// side's table (settlementCount of tradinglines.h). nullopt on a database error.
std::optional<int> settlementCount(const Connection &connection, const Stored &stored,
                                   TradeSide side, QString *error = nullptr);

// Whether the window changes the open item's number, date or party of the stored document.
bool keyChanged(const Stored &stored, qint64 docNo, const QDate &date, qint64 partyCode);

// Deletes a stored invoice or bill with its stock lines, voucher and open item in one
// transaction, unless settlements stand against it: then nothing is deleted and *refusal is
// settledRefusal. A document no longer stored or a database failure sets *error. True when
// deleted.
bool removeUnlessSettled(Connection &connection, qint64 tranNo, TradeSide side,
                         const QString &settledRefusal, QString *refusal, QString *error);

} // namespace TradingChecks
} // namespace meridex
