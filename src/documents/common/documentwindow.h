#pragma once

#include "documents/common/conversioncommand.h"
#include "documents/common/goodsanswers.h"
#include "domain/documententry.h"
#include "documents/common/documentqueries.h"
#include "domain/documentnumbers.h"
#include "domain/documentrows.h"
#include "platform/ui/closequestion.h"
#include "shell/documenthandover.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlRecord;
class QTimer;

namespace meridex {

class Connection;
class DocumentLines;
class LineGrid;
class Parent;
struct Session;

// What a document window is: its kind and the parameters of the shared procedures.
struct DocumentDescriptor
{
    int kind = 0;    // Transactions.TranType written and listed
    QString caption; // window caption
    NumberSeries series = NumberSeries::CompanyYear;
    int blankRows = 100;  // lines are padded to at least this many rows
    int numberDigits = 8; // the number box takes at most this many digits
    // The right the window's menu entry asks. Every change the window makes to a document
    // (Save, Print, a conversion's save, Delete, the Cancel and Post marks) needs it when it
    // runs, however the window was reached: a window shown by a browse right or a conversion
    // alone changes nothing. 0: none.
    int windowRight = 0;
    int postRight = 0; // when denied, the Post button is disabled; 0: no such right
    int viewRight = 0; // needed to browse with Previous and Next; 0: none
    // The AfterSave value whose after-save step prints the voucher from PrintTimer.
    int voucherAfterSave = 1;
    // No to the re-post question of an edited posted document always loads the stored document
    // again; for these AfterSave values it is then saved again as it was stored (still posted)
    // and the after-save step follows, for the others nothing is written.
    QList<int> repostNoSavesAgain;
    // The window's Convert buttons (addConversion): what they share.
    ConversionSetup conversion;
    // What Delete asks, "%1" standing for the serial number; empty: the question about the
    // document and the ledger entries it removes, for a kind that posts.
    QString deleteQuestion;
};

// The document window every kind of document is built on: the header controls, the command
// buttons, the two states (a new document, a loaded document), the procedures `NewDocument`,
// `EditingRecord`, `CheckAndSave` and `SaveDocument`, the posting convention, browsing,
// deleting, retrieving the last saved document and printing the voucher after a save.
//
// A kind derives from it, passes its descriptor, adds its own controls (grids, totals, kind
// buttons), registers its line sets with addLines() and its extra buttons with
// addKindButton(), implements the four entry hooks (checkDocument, saveDocument, deleteRefusal,
// removeDocument) as calls of its core entry (domain/documententry.h) with the window's values,
// and calls load() at the end of its constructor.
//
// A save: CheckAndSave hands the common inputs to checkDocument, shows its refusal (or asks its
// question), then SaveDocument hands the signed-in state to saveDocument, which writes every row
// in one transaction; a refused or failed save shows its message and leaves the window as it
// was. A question about the goods ("Inventory Movement") has a Cancel too, which saves nothing;
// a conversion made with the save that stops for its own question, nothing written, is asked it
// and the save is made again with every answer (GoodsAnswers). A save or a delete that stops a
// document counting its goods while others of its sale or offer keep them out of stock for it
// says so (StockMark::leftNotice). Loading reads the header and every line set before it shows anything, so a load that
// fails leaves the window's document untouched.
class DocumentWindow : public QWidget, public DocumentHandOver, public CloseQuestion
{
    Q_OBJECT

public:
    explicit DocumentWindow(const DocumentDescriptor &descriptor, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    const DocumentDescriptor &descriptor() const { return mDescriptor; }
    // The answers about the goods given for the document on show (its Convert command asks
    // through them too).
    GoodsAnswers &goodsAnswers() { return mGoodsAnswers; }

    // Loads the document whose TranNo is Parent::LedgerRef among the window's own documents
    // (its kind, the signed-in company and year) and clears Parent::LOpen; shows "Record Not
    // Found" and changes nothing when there is none.
    bool EditingRecord() override;

    // ---- Window variables ----
    bool NewRec = true;     // the window holds a new, unsaved document
    qint64 LastTranNo = 0;  // the document last saved here (or handed over at opening)
    qint64 SavedTranNo = 0; // the document just saved; the print timer prints it
    // After a save (the kind's AfterSave, SaveMode or PrintKind): 0 starts a new document,
    // descriptor().voucherAfterSave prints the voucher from PrintTimer, others are the kind's
    // (runAfterSave).
    int AfterSave = 0;
    static constexpr int SaveAndNew = 0;

    // ---- Controls ----
    QLineEdit *DocNo = nullptr;
    QDateEdit *TrDate = nullptr;
    QComboBox *EmpList = nullptr;
    QLineEdit *Desc = nullptr;
    QCheckBox *CancelOption = nullptr;
    QCheckBox *PostOpt = nullptr;
    QLabel *PostPic = nullptr;
    // Shown while the loaded document waits for its batches (AwaitingBatches::waitingNote),
    // hidden otherwise; a kind places it beside its POSTED stamp, or where it has room.
    QLabel *WaitLbl = nullptr;
    QLineEdit *TranNo = nullptr; // hidden: TranNo of the document the header set stands on
    QPushButton *AddBttn = nullptr;
    QPushButton *EditBttn = nullptr; // "Find"
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;
    QPushButton *RetBttn = nullptr;
    QPushButton *PrevBttn = nullptr;
    QPushButton *NextBttn = nullptr;
    QPushButton *PostBttn = nullptr;
    QTimer *PrintTimer = nullptr; // prints the saved voucher, then starts a new document

    // The Save and print commands: afterSave goes into AfterSave, then the posting convention
    // decides between saving, asking the re-post question and doing nothing.
    void saveCommand(int afterSave);

    // The rights of a command, weighed as it runs: the window right (descriptor().windowRight)
    // for a change of the document, and the post right as well for Post and Un-Post. A denied
    // right is refused under "Not Allowed" (Parent::checkRight) and the command must stop.
    bool checkChangeRight();
    bool checkPostRight();

    // The TranNo of the stored document on show (0 while a new one is shown).
    qint64 loadedTranNo() const { return mLoadedTranNo; }
    // The EmpID of the chosen employee, 0 when the box is empty.
    qint64 chosenEmployee() const;

    // Whether a conversion is waiting for its timer (keys and Save do nothing meanwhile).
    bool conversionWaiting() const;
    // The document made by the last conversion (0: none).
    qint64 convertedTranNo() const;

    // The document on show holds an edit not saved: one of its boxes (header boxes, marks, the
    // kind's own boxes) or one of its line sets differs from what the window showed when it last
    // loaded, saved or started a document. Closing such a window asks "Do you want to save the
    // changes?" (Yes saves through Save and closes only when nothing is left unsaved, No drops
    // the edit, Cancel keeps the window). A loaded document that still waits for its batches
    // (AwaitingBatches::awaits, read as the window closes) then asks under "Choose Batches"
    // whether to close all the same (AwaitingBatches::closeQuestion; No keeps the window).
    bool edited() const;

protected:
    // The window's load: the employee list, the header set, a new document and, when
    // Parent::LOpen is set, the handed-over document. Subclasses call it last in their
    // constructor.
    void load();

    void NewDocument();
    // True when the document was saved; false when a check refused, a question was answered
    // No or the save failed (the window is then as it was).
    bool CheckAndSave();
    bool SaveDocument();
    // What a save stamps: the signed-in year, company and user, now, the company's posting and
    // stock setting, and the operator's answer about the goods where this save asked it.
    SaveContext saveContext() const;
    // Loads the window's own stored document again (whatever Parent::LedgerRef holds).
    bool reloadDocument();
    // Recomputes the kind's totals and amount in words from its lines.
    virtual void DocumentTotals() {}
    // Where the operator starts a new document after a save: the date box unless the kind says.
    virtual QWidget *firstHeaderField() const;
    // The box a save's refusal names, which then gets the focus: the date and the employee
    // here, a kind adds its own boxes. nullptr when the refusal names none.
    virtual QWidget *boxNamedBy(const QString &refusal) const;
    // The boxes of the document's party and location, which a refusal about the party or the
    // location focuses when boxNamedBy names none; nullptr for a kind without one.
    virtual QWidget *partyBox() const { return nullptr; }
    virtual QWidget *locationBox() const { return nullptr; }

    // ---- Set-up by the kind ----
    // Hides the captions of the common header boxes, for a kind that lays out and captions
    // those boxes itself.
    void hideHeaderCaptions();
    // A line set of the document: loaded with loadSql (one "?" bound to the TranNo), cleared
    // for a new document, shown in grid (may be null).
    void addLines(DocumentLines *lines, const QString &loadSql, LineGrid *grid = nullptr);
    // A button NewDocument enables and SaveDocument disables, besides the common ones.
    void addKindButton(QPushButton *button);
    // A Convert button of the window's table of targets (ConversionCommand): makes its button,
    // which the kind places and which is a kind button, and its timer.
    void addConversion(const ConversionTarget &target, QPushButton *&button, QTimer *&timer);
    // The conversion the save now running asks (by AfterSave), for the kind's saveDocument to
    // hand to its core entry; nullopt for a plain save.
    std::optional<DocumentConversion::Request> conversionRequest() const;
    // What the kind's save wrote by the conversion (the timer opens it).
    void setConverted(const std::optional<DocumentConversion::Converted> &converted);

    // ---- Hooks ----
    virtual void clearKindHeader() {}  // NewDocument: the kind's defaults
    virtual void afterNewDocument() {} // NewDocument: after the totals
    virtual void fillKindHeader(const QSqlRecord &header) { Q_UNUSED(header) } // a load

    // ---- The kind's core entry, with the window's values ----
    // The kind's checks in their order (inputs: the common ones; a kind adds its own).
    virtual SaveCheck checkDocument(const DocumentInputs &inputs) = 0;
    // Writes the document (context: the signed-in state; a kind sets its InvLedger setting).
    virtual std::optional<SavedDocument> saveDocument(const SaveContext &context,
                                                      QString *error) = 0;
    // Asked before the delete question: a message shown under "Cannot Delete" refuses.
    virtual QString deleteRefusal(qint64 tranNo) = 0;
    virtual bool removeDocument(qint64 tranNo, QString *refusal, QString *error) = 0;

    // After a save whose AfterSave is neither SaveAndNew nor the voucher (the kind's print or
    // conversion steps); the default starts a new document.
    virtual void runAfterSave(int afterSave);

    // ---- Helpers for the kind ----
    // DocNo, DocNo2, TranDate, EmpID, Desc, TranType, Posted and Cancel from the common controls.
    DocumentHeader commonHeader() const;
    // The signed-in year and company.
    CountingRules::Scope scope() const;
    Parent *parentWindow() const;
    // The signed-in session (SignedIn::session()).
    const Session &session() const;
    // Shows the employee of that EmpID in EmpList, or no employee when it is not in the list.
    void showEmployee(qint64 empId);
    Connection &connection() const;
    // Places a control in the area between the header and the buttons, in twips.
    static constexpr int BodyTop = 1500;
    static constexpr int ButtonsTop = 7320;
    static constexpr int WindowWidth = 11800;
    static constexpr int WindowHeight = 7920;

    void closeEvent(QCloseEvent *event) override;

private:
    friend class ConversionCommand;

    void buildControls();
    // What the window shows now is the unedited document (a load, a save, a new document).
    void markUnedited();
    // Asks about an unsaved edit, then about a loaded document that still waits for its
    // batches (AwaitingBatches); true when the window may close.
    bool mayClose() override;
    // A loaded document that waits for its batches says so before the window closes: Yes
    // closes all the same, No keeps it. True when the window may close.
    bool mayLeaveAwaitingDocument();
    // WaitLbl as the loaded document stands: shown, saying what it waits for and what it has not
    // done, while it waits for its batches; a new document, one of a kind that never waits, or a
    // file that cannot be read shows nothing.
    void showWhetherAwaiting();
    // The operator goes on at the first line's batch cell (a converted document whose batches
    // are to be chosen, ConversionCommand).
    void focusFirstBatch();
    bool loadDocument(qint64 tranNo);
    // The header set, the kind's documents of the series by number (DocNo, then TranNo), read
    // from the data file step by step instead of held as a list: whether it holds tranNo, its
    // last document, and the neighbour of the document it stands on.
    HeaderSet headerSet() const;
    // A read that fails says so and gives nullopt: the command that asked stops.
    std::optional<bool> inHeaderSet(qint64 tranNo);
    std::optional<qint64> lastInHeaderSet();                                 // 0: none
    std::optional<qint64> neighbourInHeaderSet(qint64 tranNo, bool forward); // 0: none
    std::nullopt_t headerSetFailed(const QString &error);
    void setButtonsEnabled(bool enabled);
    void setGridsAttached(bool attached);
    void enablePostButton();
    // Whether the operator may post here now, asked silently.
    bool postAllowed();
    void postCommand();
    void cancelMarkClicked(bool checked);
    void postMarkChanged();
    void cancelMarkChanged();
    bool employeeValid() const;
    DocumentInputs commonInputs() const;
    // CheckAndSave, the answer about the goods (mGoodsMove) given as the check asks it.
    bool checkAndSaveAnswered();
    // Before a save or a delete of the loaded document (stop: what it does to a document that
    // counts its goods), the documents that keep its goods out of stock for it; after it, the
    // notice of those whose next save asks whether the goods moved with them. False (said so)
    // when they cannot be read.
    bool readCarriers(std::optional<StockMark::Carriers> *carriers);
    void tellCarriers(const std::optional<StockMark::Carriers> &carriers, StockMark::Stop stop);
    void refuse(const SaveCheck &check);
    // Makes the cell of field on line of the line set (in the order of addLines) its grid's
    // current cell, the line's first cell where the grid does not show field; the grid, or
    // nullptr when the line set has none or there is no such line.
    QWidget *lineCell(int lineSet, int line, const QString &field);
    void printVoucher();

    void addCommand();
    void cancelCommand();
    void deleteCommand();
    void browse(bool forward);
    void retrieveCommand();

    struct LineSetEntry
    {
        DocumentLines *lines;
        QString loadSql;
        LineGrid *grid;
    };

    DocumentDescriptor mDescriptor;
    QList<LineSetEntry> mLineSets;
    QList<QPushButton *> mKindButtons;
    ConversionCommand *mConversions = nullptr; // made by the first addConversion
    QList<QLabel *> mHeaderCaptions;           // of the common header boxes
    qint64 mCurrentTranNo = 0;                 // the document the header set stands on
    qint64 mLoadedTranNo = 0;                  // the loaded document (0 while the document is new)
    qint64 mLoadedDocNo = 0;                   // its stored number
    bool mFocusAfterNew = false;               // a save hands the next new document the focus
    // The operator's answer to the check's stock question, for the save being made.
    std::optional<bool> mGoodsMove;
    // The answers given for the document on show (the check's and its conversions' questions).
    GoodsAnswers mGoodsAnswers;
    // The text of the last save's failure, where a conversion made with it stopped for its
    // question: told only if asking cannot get it through.
    QString mSaveFailure;

    // The unedited document: the value of every box the operator edits, and the rows of every
    // line set.
    struct UneditedBox
    {
        QPointer<QWidget> box;
        QVariant value;
    };
    QList<UneditedBox> mUneditedBoxes;
    QList<QList<QVariantList>> mUneditedLines;
};

// Asks a check's question before a save (Yes and No, no icon, under its title; Enter answers No
// where the question says so, SaveQuestion::noByDefault): true on Yes.
bool askSaveQuestion(QWidget *parent, const SaveQuestion &question);

} // namespace meridex
