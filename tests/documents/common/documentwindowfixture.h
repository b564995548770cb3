#pragma once

#include "platform/report/reportpage.h"
#include "signedinfixture.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <string>

class QLineEdit;
class QWidget;

namespace meridex {

class DocumentLines;
class DocumentWindow;
class LineGrid;
class SerialPanel;

// Signed in as the administrator, for tests that drive a document window as an operator does.
// Print-outs are laid out into `printed` (their titles into `printedTitles`) instead of being
// shown.
class DocumentWindowFixture : public SignedInFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a row to the data file through the fixture's own connection.
    void add(const char *table, const QStringList &columns, const QVariantList &values);
    int count(const QString &sql, const QVariantList &params = {});
    // Stock of item in batch on line serial of the signed-in company's opening stock (location
    // 1): the batch the item has had, which a sale, issue or return may then name. An empty
    // expiry stores none.
    void addOpeningStock(int serial, const char *item, const char *batch, const char *expiry,
                         double quantity);
    // Loads the main window's cached account list (and item list) now.
    void loadCachedLists(bool items);

    // Every row of every table: what a refused or failed write leaves as it was.
    QString wholeFile();
    // A stored, posted document of kind described as desc, made through the kind's core entry
    // (DocumentMakers, whose masters the test has added) in the signed-in company and year, ten
    // days into the year; 0, with the failure recorded, when it cannot be made.
    qint64 makeDocument(int kind, const QString &desc);
    // The one message shown since the responder was cleared is this one.
    void expectOnly(const QString &title, const QString &text);
    // The window's description: the shared one-line Desc, or the several-line box a kind shows
    // in its place under the same name (the follow-up diary's remarks).
    static QString description(DocumentWindow *window);
    static void setDescription(DocumentWindow *window, const QString &text);
    // A column of the document tranNo's first row in table.
    QVariant stored(qint64 tranNo, const char *column, const char *table = "Transactions");
    // The document's voucher in its writing order, a line as "code|debit|credit" with two
    // decimals and the empty side empty.
    QStringList voucherOf(qint64 tranNo);
    // Loads the stored document into window through the document hand-over.
    void load(DocumentWindow *window, qint64 tranNo);
    // Presses the window's Save button, expects no message, and returns the document saved.
    qint64 saved(DocumentWindow *window);
    // The open document window of kind that shows the document tranNo; nullptr when none does.
    DocumentWindow *shownDocument(int kind, qint64 tranNo);
    // Closes an open window by its frame's X, as the operator does; a window that closes is
    // deleted at once.
    static void closeFrame(QWidget *window);
    // The window says that its document waits for its batches, in its own words for the
    // window's kind (AwaitingBatches::waitingNote), shown whole inside the window over no other
    // control; or, where waits is false, says nothing of it.
    static void expectWaitingNote(DocumentWindow *window, bool waits);

    // A correction made in the window and the refusal (titled "Cannot Save") its save shows.
    struct Refusal
    {
        std::function<void()> correction;
        QString message;
        QWidget *named = nullptr; // the box the message names, which then has the focus
    };
    // Makes each correction in turn and presses Save, expecting its refusal: the checks speak
    // in their order, each as soon as those before it pass. The operator presses Save with the
    // mouse (the button takes the focus) in the active main window; a refusal that names a box
    // leaves the focus in it.
    void expectRefusals(DocumentWindow *window, const QList<Refusal> &steps);
    // Signs in again as a clerk (user 2) who is denied the right, with automatic posting off
    // and the cached lists loaded.
    void signInAsClerk(int deniedRight);
    // A posted receipt or payment of kind settlingKind that settles amount against the open
    // item of the invoice or bill tranNo, as the voucher windows write it.
    void settle(qint64 tranNo, int settlingKind, double amount);

    // Starts editing a cell of grid, types text (an empty text deletes the cell's text) and
    // presses Enter. Returns false when the grid refused to start the edit.
    static bool editCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                         const QString &text);
    // As editCell, and true only when the grid also took the value (a refused value leaves the
    // cell at its former value).
    // Double-clicks the cell as the operator does; true when the cell's editor opened.
    static bool doubleClickEdits(LineGrid *grid, int row, int column);
    // Opens the product-serials box of the grid's current line with its cell button, as the
    // operator does, and types the serials into it, one a line.
    static void typeSerials(SerialPanel *panel, const QStringList &serials);
    static bool storeCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                          const QString &text);

    // Activates the main window, gives the first widget of order the focus and presses Tab
    // from each widget in turn, expecting the focus in the next one.
    void expectTabOrder(std::initializer_list<QWidget *> order);

    // Enters box by a click, then by Tab, out of whichever control held the focus, in the active
    // main window, expecting its whole text selected each time.
    void expectSelectsAllOnEntry(QLineEdit *box);

    // A key typed into a box, as a row of a table: the box holds before, all of it selected or
    // the caret at its end, and typed is typed ("\b": Backspace); the box then holds after. A
    // box left as it was has refused the key and said so, under "Invalid Value", in the words
    // says when it is given.
    struct TypedKey
    {
        const char *before;
        bool selected;
        const char *typed;
        const char *after;
        const char *says = nullptr;
    };
    void expectTypedKeys(QLineEdit *box, std::initializer_list<TypedKey> keys);

    // Waits until cond() holds or about two seconds have passed.
    static bool waitFor(const std::function<bool()> &cond);

    QList<QList<ReportPage>> printed; // the pages of every print-out shown
    QStringList printedTitles;
};

// A test's name for a row of a table of windows' buttons: "SaleOrders_Convert_D_C_".
std::string buttonCaseName(const char *window, const char *caption);

} // namespace meridex
