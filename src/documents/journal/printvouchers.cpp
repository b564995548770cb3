/*
 * Collects a voucher kind and one of three selections, all records, a date range or a number
 * range, and prints the matching batch. The constructor builds the widgets and wires them up;
 * after that VoucherKind follows the type buttons and selectionChosen() switches the range boxes.
 * print() reads all of this at the moment of the click, refuses a bad number range, and otherwise
 * hands the batch over and shows the print-out. The widgets are children of the dialog, so Qt
 * deletes them with it.
 */
#include "documents/journal/printvouchers.h"
#include "domain/session.h"
#include "base/clock.h"

#include "documents/common/numberbox.h"
#include "documents/common/voucherhandover.h"
#include "domain/documentchecks.h"
#include "documents/common/voucherdata.h"
#include "base/documentkinds.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

// The constant exists for its initialiser, which registers the dialog under its name during static
// initialisation. The lambda builds a new dialog without a parent each time it is called.
const bool registeredPrintVouchers = WindowRegistry::add(
    QStringLiteral("PrintVouchers"), WindowKind::Modal, [] { return new PrintVouchers; });

const QString InvalidNumberTitle = QStringLiteral("Invalid Document No.");

} // namespace

PrintVouchers::PrintVouchers(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Vouchers"));
    resize(sizeFromTwips(8400, 5400));

    auto *heading = new QLabel(QStringLiteral("Print Vouchers"), this);
    heading->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(heading, 120, 90, 4000, 360);
    auto *typeCaption = new QLabel(QStringLiteral("Voucher Type"), this);
    placeTwips(typeCaption, 120, 540, 2000, 285);

    // The order here is the order on screen, and the first value of each pair becomes the button's
    // id, which idClicked later delivers as the voucher kind.
    const QList<std::pair<int, QString>> kinds = {
        {DocKind::PurchaseTaxBill, QStringLiteral("Purchase Vouchers")},
        {DocKind::SalesTaxInvoice, QStringLiteral("Sale Vouchers")},
        {DocKind::BankReceipt, QStringLiteral("Bank Receipt Vouchers")},
        {DocKind::CashReceipt, QStringLiteral("Cash Receipt Vouchers")},
        {DocKind::JournalVoucher, QStringLiteral("General Journal Vouchers")},
        {DocKind::InventoryAddition, QStringLiteral("Add Inventory Adjustment Vouchers")},
        {DocKind::PurchaseReturn, QStringLiteral("Purchase Return Vouchers")},
        {DocKind::SaleReturn, QStringLiteral("Sale Return Vouchers")},
        {DocKind::BankPayment, QStringLiteral("Bank Payment Vouchers")},
        {DocKind::CashPayment, QStringLiteral("Cash Payment Vouchers")},
        {DocKind::Production, QStringLiteral("Production Vouchers")},
        {DocKind::InventoryReduction, QStringLiteral("Reduce Inventory Adjustment Vouchers")},
    };
    // The type and the selection buttons share one parent, and Qt would treat them as a single
    // exclusive set. Two button groups let one of each be checked at the same time.
    auto *types = new QButtonGroup(this);
    for (int i = 0; i < kinds.size(); ++i) {
        auto *option = new QRadioButton(kinds[i].second, this);
        // Six buttons to a column: i = 7, the sale returns, goes to column 1, row 1, at x = 240 +
        // 4080 = 4320 and y = 870 + 330 = 1200. A thirteenth entry would open a third column at x
        // = 8400, which is already the dialog's full width.
        placeTwips(option, 240 + (i / 6) * 4080, 870 + (i % 6) * 330, 3960, 300);
        types->addButton(option, kinds[i].first);
        TypeOpt.insert(kinds[i].first, option);
    }
    // Checking a button in code sends no idClicked, so VoucherKind is not set by this line. Its
    // initial value in the class has to name the same kind as the button checked here.
    TypeOpt.value(DocKind::PurchaseTaxBill)->setChecked(true);
    connect(types, &QButtonGroup::idClicked, this, [this](int kind) { VoucherKind = kind; });

    auto *selectionCaption = new QLabel(QStringLiteral("Selection Criteria"), this);
    placeTwips(selectionCaption, 120, 2940, 2000, 285);
    const QStringList selections = {QStringLiteral("All Records"), QStringLiteral("Date From"),
                                    QStringLiteral("Serial From")};
    auto *selectionGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Selection[i] = new QRadioButton(selections[i], this);
        placeTwips(Selection[i], 240, 3270 + i * 360, 1500, 300);
        // The id equals the index in Selection; selectionChosen() relies on 1 being the dates and
        // 2 the numbers.
        selectionGroup->addButton(Selection[i], i);
    }
    Selection[0]->setChecked(true);
    connect(selectionGroup, &QButtonGroup::idClicked, this, &PrintVouchers::selectionChosen);

    DateFrom = new QDateEdit(this);
    DateTo = new QDateEdit(this);
    for (QDateEdit *date : {DateFrom, DateTo}) {
        date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        acceptTypedDates(date);
        date->setCalendarPopup(true);
    }
    placeTwips(DateFrom, 1800, 3600, 1600, 315);
    auto *endLabel = new QLabel(QStringLiteral("To"), this);
    placeTwips(endLabel, 3500, 3630, 400, 285);
    placeTwips(DateTo, 3960, 3600, 1600, 315);

    SerialFrom = new QLineEdit(this);
    SerialTo = new QLineEdit(this);
    for (QLineEdit *serial : {SerialFrom, SerialTo}) {
        makeNumberBox(serial, 8);
        selectAllOnFocus(serial);
    }
    placeTwips(SerialFrom, 1800, 3960, 1600, 315);
    auto *toLabel = new QLabel(QStringLiteral("To"), this);
    placeTwips(toLabel, 3500, 3990, 400, 285);
    placeTwips(SerialTo, 3960, 3960, 1600, 315);
    // selectionChosen() has not run yet, since setChecked() sends no idClicked, so the number
    // boxes are disabled by hand to suit "All Records".
    SerialFrom->setEnabled(false);
    SerialTo->setEnabled(false);

    PreviewBttn = new QPushButton(QStringLiteral("Print "), this);
    placeTwips(PreviewBttn, 6600, 4560, 1200, 420);
    connect(PreviewBttn, &QPushButton::clicked, this, &PrintVouchers::print);

    const QDate today = Clock::today();
    // Both ends of the year count as inside. With a year from 1 July 2024 to 30 June 2025, opening
    // on 10 March 2025 puts that day in both boxes, while opening on 10 August 2025 offers the
    // whole year.
    const bool inYear = today >= SignedIn::session().FYStart && today <= SignedIn::session().FYEnd;
    DateFrom->setDate(inYear ? today : SignedIn::session().FYStart);
    DateTo->setDate(inYear ? today : SignedIn::session().FYEnd);
}

void PrintVouchers::selectionChosen(int index)
{
    // Index 0 matches neither test, so "All Records" disables all four boxes. Only the enabled
    // state changes: what was entered stays and is there again when the range is chosen once more.
    DateFrom->setEnabled(index == 1);
    DateTo->setEnabled(index == 1);
    SerialFrom->setEnabled(index == 2);
    SerialTo->setEnabled(index == 2);
}

void PrintVouchers::print()
{
    // With "All Records" checked neither branch below runs, and the selection keeps the range that
    // BatchSelection starts with.
    VoucherData::BatchSelection selection;
    selection.voucherKind = VoucherKind;
    selection.companyId = SignedIn::session().CompanyID;
    selection.fyId = SignedIn::session().FYID;
    if (Selection[2]->isChecked()) {
        const QString from = SerialFrom->text();
        const QString to = SerialTo->text();
        // Both texts are tested before either is converted. Whichever fails, the focus goes to the
        // first box and the dialog stays open.
        if (!DocumentChecks::numberIsNumeric(from).isEmpty()
            || !DocumentChecks::numberIsNumeric(to).isEmpty()) {
            Messages::inform(this, QStringLiteral("The document no. must be a numeric."),
                             InvalidNumberTitle);
            SerialFrom->setFocus();
            return;
        }
        selection.serialFrom = DocumentChecks::documentNumber(from);
        selection.serialTo = DocumentChecks::documentNumber(to);
        // Equal ends pass: 15 to 15 is accepted, 20 to 15 is refused.
        if (selection.serialFrom > selection.serialTo) {
            Messages::inform(this,
                             QStringLiteral("The starting document no. cannot be greater than "
                                            "the ending document no."),
                             InvalidNumberTitle);
            SerialFrom->setFocus();
            return;
        }
        selection.range = VoucherData::BatchSelection::Range::Serials;
    } else if (Selection[1]->isChecked()) {
        selection.range = VoucherData::BatchSelection::Range::Dates;
        selection.dateFrom = DateFrom->date();
        selection.dateTo = DateTo->date();
    }
    // The print-out is shown only after the voucher data was opened; on false print() simply ends,
    // with no message of its own.
    if (openVoucherData(this, VoucherKind,
                        VoucherData::batch(SignedIn::session().CurrencyName, selection)))
        showVoucherPrintOut(this);
}

} // namespace meridex
