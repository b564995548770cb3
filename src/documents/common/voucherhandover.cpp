/*
 * Carries a voucher or note from the database to a shown report through the shared Parent
 * instance. openVoucherData() must succeed first; handedOverVoucher() then packs the kind, heading
 * and rows into a VoucherPrint, from which a report is built and shown. Since there is one DocType
 * and one VoucherRst, a new opening reuses the place of the previous one. The release travels with
 * the VoucherPrint as its onEnd callback.
 */
#include "documents/common/voucherhandover.h"

#include "documents/common/cashbankkind.h"
#include "documents/common/printouts.h"
#include "documents/common/receiptnotes.h"
#include "documents/common/voucherdata.h"
#include "documents/common/voucherprintouts.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/messages.h"
#include "domain/session.h"
#include "shell/parent.h"

namespace meridex {

namespace {

// Looks up Parent itself and takes no arguments, so it can be handed over as onEnd and also be
// called directly.
void releaseVoucherData()
{
    Parent *parent = Parent::instance();
    parent->VoucherRst.close();
    parent->VoucherRst = RecordSet();
}

} // namespace

bool openVoucherData(QWidget *window, int docType, const ShapedQuery &query)
{
    Parent *parent = Parent::instance();
    // Set before the query runs, so DocType keeps the new kind even when opening fails and
    // VoucherRst is emptied.
    parent->DocType = docType;
    QString error;
    if (!openShaped(parent->VoucherRst, SignedIn::connection(), query, &error)) {
        Messages::critical(window, QStringLiteral("The vouchers could not be read.\n") + error,
                           QStringLiteral("Cannot Print"));
        parent->VoucherRst = RecordSet();
        return false;
    }
    return true;
}

VoucherPrint handedOverVoucher()
{
    const Parent *parent = Parent::instance();
    VoucherPrint print;
    print.docType = parent->DocType;
    print.heading = PrintOuts::heading();
    print.rows = recordSetReportData(parent->VoucherRst);
    print.onEnd = releaseVoucherData;
    return print;
}

void showVoucherPrintOut(QWidget *window)
{
    const std::unique_ptr<Report> report = voucherPrintOut(handedOverVoucher());
    // Without a report nothing holds the onEnd callback, so the rows have to be released here.
    if (!report) {
        releaseVoucherData();
        return;
    }
    PrintOuts::show(*report, window);
}

bool printDocumentVoucher(QWidget *window, int kind, qint64 tranNo)
{
    if (!openVoucherData(window, kind,
                         VoucherData::voucher(SignedIn::session().CurrencyName, tranNo)))
        return false;
    showVoucherPrintOut(window);
    return true;
}

bool printReceiptNote(QWidget *window, int kind, qint64 tranNo, bool petty)
{
    const QString currency = SignedIn::session().CurrencyName;
    const CashBankKind &voucher = cashBankKind(kind);
    // Picks the column read as ChqBank. A bank receipt has bank and receipt both true, so this is
    // false and text4 is used.
    const bool bankPayment = voucher.bank && !voucher.receipt;
    const ShapedQuery query =
        petty ? VoucherData::pettyNote(currency, tranNo, voucher.receipt, bankPayment)
              : VoucherData::partyNote(currency, tranNo, bankPayment);
    if (!openVoucherData(window, kind, query))
        return false;
    const std::unique_ptr<Report> note =
        petty ? RecPayPetty(handedOverVoucher()) : RecPay(handedOverVoucher());
    PrintOuts::show(*note, window);
    return true;
}

} // namespace meridex
