#pragma once

#include "documents/common/documentconversion.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QPushButton;
class QTimer;

namespace meridex {

class DocumentWindow;

// One Convert button of a document window: a row of the window's table of targets.
struct ConversionTarget
{
    QString caption;   // "Convert D.C."
    int afterSave = 0; // the window's AfterSave value for a save with this conversion
    // The rights the button needs, weighed in this order as it is pressed ("Not Allowed" with
    // the first one denied): the right that opens the target kind's window first, since what a
    // conversion writes is a document of that kind.
    QList<int> rights;
    int targetKind = 0; // the kind of the document it makes

    // The button making targetKind, for a save with afterSave. Its caption and the rights it
    // needs are those of the one table of the kinds a conversion makes, the same in every window
    // that offers it ("Convert Purchase": a purchase bill without tax, rights 57 and 58).
    // targetKind is one of that table's kinds.
    static ConversionTarget into(int targetKind, int afterSave);
};

// What a window's conversions share besides their targets.
struct ConversionSetup
{
    DocumentConversion::SourceRule source; // the window's kind as the refusals name it
    // The routes the window's conversions follow. Where the source's rule converts once, a
    // press on a stored document that stands converted is refused before anything is saved
    // (DocumentConversion::convertedRefusal), and so is a press that would move again goods a
    // standing document of the source's chain moved already (DocumentConversion::targetMark);
    // the conversion's own transaction asks again.
    const DocumentConversion::Routes *side = nullptr;
    // The target's lines lie at the company's default location (Parent::SLocation), else at
    // the source's.
    bool linesAtDefaultLocation = false;
    // An edited posted source asks "Convert Confirmation" and converts it as stored (the edits
    // are dropped); else the Save command's posting convention applies.
    bool convertsStoredWhenEdited = false;
};

// The Convert command of a document window (DocumentWindow::addConversion): per target its button
// and its one-second timer. A press checks the target's rights and the window's own, then the
// source's refusals (cancelled, unposted, today outside the year, standing converted, its sale's
// goods out already, as its rule says), each shown under "Cannot Convert", then saves the document
// with the conversion asked (DocumentConversion::Request: the target's stock-movement setting from
// the session, the line location, the automatic posting) in one transaction, whose refusal of the
// conversion the window shows under "Cannot Convert" too. Where the target's goods ask a question
// ("Inventory Movement", StockMark::ofTarget) it is asked at the press, Cancel converting nothing,
// and again where the save changes what it asks (the window makes the save again with the answer);
// the timer then starts a new document and hands the target over (Parent::openConvertedDocument, no
// browse right asked), saying over it when it awaits the batches of its lines
// (DocumentConversion::awaitingBatchesMessage) and putting the operator at its first line's batch
// cell (DocumentWindow::focusFirstBatch), or, a purchase bill awaiting nothing, that it carries no
// vendor invoice number (DocumentConversion::noVendorInvoiceNumberMessage). While a timer waits the
// window takes no keys and no second press: one press makes one document.
class ConversionCommand : public QObject
{
    Q_OBJECT

public:
    ConversionCommand(DocumentWindow *window, const ConversionSetup &setup);

    struct Button
    {
        QPushButton *button = nullptr;
        QTimer *timer = nullptr;
    };
    // Makes the target's button and timer (children of the window).
    Button add(const ConversionTarget &target);

    bool waiting() const;
    // The conversion a save with this AfterSave asks; nullopt for another step. Its refusal, when
    // its write refuses it, is kept for takeRefusal().
    std::optional<DocumentConversion::Request> request(int afterSave) const;
    // The refusal of the conversion the last save asked, found in its write (empty: none was
    // refused); taken once.
    QString takeRefusal();
    // The question the conversion the last save asked stopped for, nothing written (empty:
    // none); taken once. answer() asks it (GoodsAnswers) for the next save's request: false on
    // Cancel.
    bool hasQuestion() const { return !mQuestion.isEmpty(); }
    QString takeQuestion();
    bool answer(const QString &question);
    // After the save: starts the target's timer; false when afterSave is no conversion's.
    bool start(int afterSave);
    // The document the last save made by a conversion (0: none).
    qint64 converted() const { return mConverted.tranNo; }
    void setConverted(const std::optional<DocumentConversion::Converted> &converted)
    {
        mConverted = converted.value_or(DocumentConversion::Converted{});
    }
    // Keys reach none of the window's controls while a conversion waits.
    void guardKeys();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        ConversionTarget target;
        Button controls;
    };
    const Entry *entryOf(int afterSave) const;
    void press(const ConversionTarget &target);
    void show(const Entry &entry);

    DocumentWindow *mWindow;
    ConversionSetup mSetup;
    QList<Entry> mEntries;
    DocumentConversion::Converted mConverted;
    mutable QString mRefusal; // written by the conversion a request() asks
    // The operator's answer to the question the press asked of its target (StockMark::ofTarget),
    // and that question.
    std::optional<bool> mGoodsMove;
    QString mGoodsQuestion;
    mutable QString mQuestion; // written by the conversion a request() asks
};

} // namespace meridex
