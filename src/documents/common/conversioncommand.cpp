#include "documents/common/conversioncommand.h"

#include "documents/common/documentwindow.h"
#include "base/clock.h"
#include "base/drilldown.h"
#include "base/rights.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace meridex {

namespace {

// Every kind a conversion makes: its button's caption and the rights the button needs. The
// first is the right that opens the kind's window: a conversion writes a document of the kind,
// which its operator must be allowed to make and to correct there. A purchase bill without tax
// asks the right to browse tax bills as well, as its button always has.
struct TargetKind
{
    int kind;
    const char *caption;
    int openRight;
    int alsoRight; // 0: none
};

constexpr TargetKind TargetKinds[] = {
    {DocKind::SaleOrder, "Convert Order", Rights::SaleOrders, 0},
    {DocKind::DeliveryChallan, "Convert D.C.", Rights::DeliveryChallans, 0},
    {DocKind::OutwardGatePass, "Convert O.G.P.", Rights::OutwardsGatePasses, 0},
    {DocKind::SalesTaxInvoice, "Convert Invoice (Tax)", Rights::SalesTaxInvoices, 0},
    {DocKind::SaleInvoice, "Convert Invoice", Rights::SaleInvoicesNonTax, 0},
    {DocKind::InwardGatePass, "Convert I.G.P.", Rights::InwardsGatePasses, 0},
    {DocKind::PurchaseTaxBill, "Convert Purchase (Tax)", Rights::PurchasesTax, 0},
    {DocKind::PurchaseBill, "Convert Purchase", Rights::PurchasesNonTax,
     Rights::BrowsePurchasesTax},
};

// The session's stock-movement setting of a kind (InvLedger: true keeps the document's lines out
// of stock), which a conversion weighs for its target. An order never moves stock.
bool invLedgerOf(const Session &session, int kind)
{
    if (kind == DocKind::SaleOrder)
        return true;
    return session.StockMovement.keptOut(kind);
}

} // namespace

ConversionTarget ConversionTarget::into(int targetKind, int afterSave)
{
    for (const TargetKind &kind : TargetKinds) {
        if (kind.kind != targetKind)
            continue;
        QList<int> rights{kind.openRight};
        if (kind.alsoRight)
            rights.append(kind.alsoRight);
        return {QString::fromLatin1(kind.caption), afterSave, rights, targetKind};
    }
    Q_ASSERT_X(false, "ConversionTarget::into", "a kind no conversion makes");
    return {};
}

ConversionCommand::ConversionCommand(DocumentWindow *window, const ConversionSetup &setup)
    : QObject(window), mWindow(window), mSetup(setup)
{
}

ConversionCommand::Button ConversionCommand::add(const ConversionTarget &target)
{
    Button controls;
    controls.button = new QPushButton(target.caption, mWindow);
    controls.timer = new QTimer(mWindow);
    controls.timer->setSingleShot(true);
    controls.timer->setInterval(1000);
    const qsizetype index = mEntries.size();
    mEntries.append({target, controls});
    connect(controls.button, &QPushButton::clicked, this, [this, target] { press(target); });
    connect(controls.timer, &QTimer::timeout, this, [this, index] { show(mEntries.at(index)); });
    return controls;
}

const ConversionCommand::Entry *ConversionCommand::entryOf(int afterSave) const
{
    for (const Entry &entry : mEntries) {
        if (entry.target.afterSave == afterSave)
            return &entry;
    }
    return nullptr;
}

bool ConversionCommand::waiting() const
{
    for (const Entry &entry : mEntries) {
        if (entry.controls.timer->isActive())
            return true;
    }
    return false;
}

std::optional<DocumentConversion::Request> ConversionCommand::request(int afterSave) const
{
    const Entry *entry = entryOf(afterSave);
    if (!entry)
        return std::nullopt;
    const Session &session = mWindow->session();
    DocumentConversion::Request request;
    request.targetKind = entry->target.targetKind;
    request.invLedger = invLedgerOf(session, request.targetKind);
    if (mSetup.linesAtDefaultLocation)
        request.lineLocation = session.SLocation;
    request.autoPost = session.AutoPost == Posting::Automatic;
    request.refusal = &mRefusal;
    request.goodsMove = mGoodsMove;
    request.goodsQuestion = mGoodsQuestion;
    request.question = &mQuestion;
    return request;
}

QString ConversionCommand::takeRefusal()
{
    return std::exchange(mRefusal, QString());
}

QString ConversionCommand::takeQuestion()
{
    return std::exchange(mQuestion, QString());
}

bool ConversionCommand::answer(const QString &question)
{
    const std::optional<bool> answer = mWindow->goodsAnswers().answer(mWindow, question);
    if (!answer)
        return false;
    mGoodsMove = answer;
    mGoodsQuestion = question;
    return true;
}

bool ConversionCommand::start(int afterSave)
{
    const Entry *entry = entryOf(afterSave);
    if (!entry)
        return false;
    // The window keeps the saved document, its buttons and grids off, until the timer.
    entry->controls.timer->start();
    return true;
}

void ConversionCommand::guardKeys()
{
    mWindow->installEventFilter(this);
    for (QWidget *child : mWindow->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool ConversionCommand::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && waiting())
        return true;
    return QObject::eventFilter(watched, event);
}

void ConversionCommand::press(const ConversionTarget &target)
{
    // One press converts once: nothing more while a conversion waits for its timer.
    if (waiting())
        return;
    mGoodsMove.reset();
    mGoodsQuestion.clear();
    Parent *parent = mWindow->parentWindow();
    for (const int right : target.rights) {
        if (!parent->checkRight(right))
            return;
    }
    if (!mWindow->checkChangeRight())
        return;
    const QString refused = DocumentConversion::commandRefusal(
        mSetup.source, mWindow->PostOpt->isChecked(), mWindow->CancelOption->isChecked(),
        Clock::today(), mWindow->session().FYStart, mWindow->session().FYEnd);
    if (!refused.isEmpty()) {
        Messages::inform(mWindow, refused, DocumentConversion::cannotConvertTitle());
        return;
    }
    if (mSetup.side && mSetup.source.convertsOnce && !mWindow->NewRec) {
        QString error;
        const std::optional<QString> converted = DocumentConversion::convertedRefusal(
            mWindow->connection(), mWindow->loadedTranNo(), *mSetup.side, &error, target.targetKind,
            &mWindow->session().StockMovement);
        if (!converted || !converted->isEmpty()) {
            Messages::inform(mWindow, converted.value_or(error),
                             DocumentConversion::cannotConvertTitle());
            return;
        }
    }
    // A stored document whose goods a standing document of its chain moved already is refused
    // a second delivery of them; the conversion's own transaction asks again, of a new one too.
    // The source keeps its stock mark through the save that converts it.
    if (mSetup.side && !mWindow->NewRec) {
        const int sourceKind = mWindow->descriptor().kind;
        const DocumentConversion::Route *route = mSetup.side->find(sourceKind, target.targetKind);
        const std::optional<DocumentConversion::Request> asked = request(target.afterSave);
        if (route && asked) {
            QString error;
            const std::optional<StockMark::Mark> mark = DocumentConversion::targetMark(
                mWindow->connection(), mWindow->loadedTranNo(), *route,
                asked->contextFrom(mWindow->saveContext()), &error);
            if (!mark || !mark->refusal.isEmpty()) {
                Messages::inform(mWindow, mark ? mark->refusal : error,
                                 DocumentConversion::cannotConvertTitle());
                return;
            }
            // Whether the target's goods are further goods of the offer, asked before anything
            // is written; Yes and No both convert, Cancel converts nothing.
            if (!mark->question.isEmpty() && !answer(mark->question))
                return;
        }
    }
    if (!mSetup.convertsStoredWhenEdited) {
        mWindow->saveCommand(target.afterSave);
        return;
    }
    switch (saveDecision(mWindow->NewRec, true, mWindow->PostBttn->isEnabled(),
                         mWindow->session().AutoPost)) {
    case SaveDecision::AskRepost: {
        const auto answer = Messages::show(
            mWindow,
            QStringLiteral("This transaction has already been posted. Any changes made would be "
                           "cancelled before converting. Do you want to continue?"),
            QStringLiteral("Convert Confirmation"), Messages::Icon::None, Messages::Buttons::YesNo);
        if (answer != Messages::Answer::Yes || !mWindow->reloadDocument())
            return;
        break;
    }
    case SaveDecision::Save: break;
    }
    mWindow->AfterSave = target.afterSave;
    mWindow->CheckAndSave();
}

void ConversionCommand::show(const Entry &entry)
{
    entry.controls.timer->stop();
    const DocumentConversion::Converted converted = mConverted;
    mConverted = {};
    mWindow->NewDocument();
    // The new document opens in its window whatever the operator's browse right for it; a
    // target whose window the program lacks is saved all the same, and says so.
    if (!converted.tranNo)
        return;
    Parent *parent = mWindow->parentWindow();
    if (parent->openConvertedDocument(converted.tranNo, entry.target.targetKind)) {
        // Its goods and its bill wait for the batches to be chosen there.
        if (converted.awaitsBatches) {
            Messages::inform(parent,
                             DocumentConversion::awaitingBatchesMessage(
                                 entry.target.targetKind, converted.docNo,
                                 mWindow->session().AutoPost == Posting::Automatic),
                             DocumentConversion::awaitingBatchesTitle());
            // The operator goes on where the batches are chosen.
            for (DocumentWindow *opened : parent->findChildren<DocumentWindow *>()) {
                if (opened->descriptor().kind == entry.target.targetKind
                    && opened->loadedTranNo() == converted.tranNo) {
                    opened->focusFirstBatch();
                    break;
                }
            }
            return;
        }
        // A bill made from a document without the vendor's invoice number says it lacks one.
        const QString noNumber = DocumentConversion::noVendorInvoiceNumberMessage(
            entry.target.targetKind, converted.docNo,
            mWindow->session().AutoPost == Posting::Automatic);
        if (!noNumber.isEmpty())
            Messages::inform(parent, noNumber, DocumentConversion::noVendorInvoiceNumberTitle());
        return;
    }
    const std::optional<DrillDownTarget> target = drillDownTarget(entry.target.targetKind);
    if (!target || !WindowRegistry::contains(target->window))
        Messages::inform(mWindow,
                         QStringLiteral("The new document has been saved, but its window is not "
                                        "available."),
                         QStringLiteral("Not Available"));
}

} // namespace meridex
