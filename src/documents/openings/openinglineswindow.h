#pragma once

#include "documents/openings/openingwindow.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class LineGrid;
class Connection;
class Parent;
struct Session;

// What the two opening windows (OpeningBalancesAcc, OpeningBalancesInv) do alike with the
// lines of the year's opening document in their grid: finding the opening document, Save,
// Cancel, Delete with its question, the search box and "Find Next" over a name field, the
// question before a reload would drop unsaved lines, the import hand-back, Ctrl+S and the
// welcome window's refresh when they close. A window builds its grid, places the shared
// controls and supplies its reads, writes and buttons through the hooks.
class OpeningLinesWindow : public QWidget, public OpeningWindow
{
    Q_OBJECT

public:
    ~OpeningLinesWindow() override;

    // Recomputes the window's totals from the lines in memory.
    virtual void TotalValue() = 0;
    // The save: the lines in memory written (the window's writeLines), then read again. False
    // (the refusal shown, the window as it was) when nothing was written. While the stored lines
    // could not be read the save is refused: the lines not shown would be deleted.
    bool SaveBalances();
    // Why the stored lines are not shown (empty once they were read): Save and Print are off
    // until Cancel (or another reload) reads them.
    QString readFailure() const { return mReadFailure; }

    // OpeningWindow
    qint64 openingTranNo() const override { return mTranNo; }
    void importStarted() override;
    void importEnded() override;

    // ---- Controls both windows have ----
    QLabel *Heading = nullptr;
    QLineEdit *TranNo = nullptr; // hidden: the opening document's TranNo
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    QLineEdit *SearchBox = nullptr;
    QTimer *PrintTimer = nullptr;    // the deferred print step, once
    QPushButton *FindBttn = nullptr; // "Find Next"
    QPushButton *SaveBttn = nullptr; // "Save (Ctrl+S)"
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;
    QPushButton *PrintBill = nullptr; // "Print"
    QPushButton *ImportBal = nullptr; // "Import Balances"

protected:
    struct Setup
    {
        QString caption;     // the window's caption
        QString heading;     // the heading label
        QString nameField;   // the field the search looks in
        QString carryWindow; // the carry-forward window "Import Balances" opens
    };
    OpeningLinesWindow(const Setup &setup, QWidget *parent);

    // Takes the window's lines and grid (after it built them): the totals follow the grid, and
    // the opening document of the signed-in year and company is found.
    void takeLines(DocumentLines *lines, LineGrid *grid);

    // ---- Hooks ----
    // Reads the stored lines shown (padded); false with *error when they could not be read.
    virtual bool readLines(QString *error) = 0;
    // Writes the lines in memory; false with *error when nothing was written.
    virtual bool writeLines(QString *error) = 0;
    // Deletes the stored lines that Delete takes; false with *error.
    virtual bool removeLines(QString *error) = 0;
    // The buttons a save rests, and those an import rests.
    virtual QList<QPushButton *> saveButtons() const = 0;
    virtual QList<QPushButton *> importButtons() const = 0;
    // After Cancel has read the lines again.
    virtual void cancelled() {}
    // Before a save: false refuses it (the window shows why).
    virtual bool maySave() { return true; }
    // Before the lines in memory, the open edit stored, are written: false leaves them unwritten
    // (the window has shown why, or asked and was told No).
    virtual bool mayWrite() { return true; }

    // Shows the stored lines that sql selects (params bound), padded to blankRows (unless the
    // reload reads the stored lines alone); no lines
    // while there is no opening document. False with *error when they could not be read.
    bool showStoredLines(int blankRows, const QString &sql, const QVariantList &params,
                         QString *error);
    // Reads the lines again, showing a failure (no lines then, and Save off): padded with the window's blank rows, or (after
    // the search box was emptied, "Find Next" on an empty box, and an import) the stored lines
    // alone, until Cancel or a save pads them again.
    enum class Padding { BlankRows, StoredLinesOnly };
    void reload(Padding padding = Padding::BlankRows);
    void showFirstRow();
    // Before the stored lines are read again over unsaved edits: "Do you want to save the
    // changes?" (Yes saves, No drops them, Cancel keeps them); true when the reload may go on.
    bool mayDropEdits();
    // The lines shown are gone: the grid holds no rows until they are read again.
    void showNoLines();
    // Save and Print follow whether the stored lines were read (after anything that wakes the
    // buttons).
    void applyReadState();
    // A count a window pads its lines with could not be read: says so.
    void countFailed(const QString &what, const QString &error);
    Parent *parentWindow() const;
    // The signed-in session and the data file (SignedIn).
    const Session &session() const;
    Connection &connection() const;

    void closeEvent(QCloseEvent *event) override;
    // Shown the first time (opened from the menu), the window takes the keys in its grid, where
    // the operator types the lines; the grid's hidden number box before it in the focus chain
    // would otherwise leave the keys with no one.
    void showEvent(QShowEvent *event) override;

    qint64 mTranNo = 0;

private:
    void cancelCommand();
    void deleteCommand();
    void searchTyped(const QString &text);
    void findNext();
    void reloadForSearch();
    int nameColumn() const;

    Setup mSetup;
    QString mReadFailure;     // why the stored lines are not shown; empty once read
    QString mDocumentFailure; // why the opening document could not be found
    bool mPadLines = true;    // showStoredLines pads the lines it reads
    bool mShown = false;      // shown once: the grid took the focus
};

} // namespace meridex
