#pragma once

#include "documents/common/documentqueries.h"
#include "platform/report/queryrows.h"
#include "platform/ui/gridmodel.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace meridex {

class DocumentHandOver;
class PagedQueryModel;

// One entry of a search window's field list.
struct SearchField
{
    enum class Kind {
        Number,   // the value must be a number; equal to the column
        Date,     // the date picker's day; equal to the column
        Contains, // the value must not be empty; found anywhere in the column
        Text,     // the value must not be empty; the column's whole text (letter case ignored)
        // As Text, but the operator's own wildcards work: % any run, _ one character (the
        // value is bound as the pattern, never pasted into the SQL)
        Pattern,
        Amount, // the value must be a number; equal to the column to the cent
        // A date the document keeps as text in the stored form (yyyy-MM-dd): a value that reads
        // as a typed date (day-month-year, as the document's window shows it) finds that day;
        // any other value is matched as Pattern
        DateText,
    };
    QString entry; // as listed ("Serial No.")
    Kind kind = Kind::Number;
    QString column;  // qualified column searched ("Transactions.DocNo")
    QString refusal; // message when the value does not fit ("Give serial no. to find.")
};

// What a document kind's search window lists and how it searches.
struct SearchDescriptor
{
    int kind = 0;      // Transactions.TranType listed
    QString caption;   // window caption
    QString heading;   // heading label
    int viewRight = 0; // right needed to open a document; 0: none
    // The columns read: must include Transactions.TranNo AS TranNo and the audit columns
    // AddedBy, TimeAdded, EditedBy, TimeEdited.
    QString selectList;
    // The tables joined to Transactions, starting with "FROM". Users and employees are left
    // joined, so that documents of deleted users and employees are listed too. Every join is a
    // LEFT JOIN on the joined table's key, which neither adds nor drops a document: the list is
    // counted in Transactions alone, and the fields search Transactions' columns.
    QString joins;
    QList<SearchField> fields;
    QList<GridColumn> columns;
    // grid column -> sort, by the select list's names; every kind sorts its first two columns,
    // number and date (the document's key breaks ties)
    QMap<int, QString> sortColumns = {{0, QStringLiteral("DocNo ASC")},
                                      {1, QStringLiteral("TranDate ASC")}};
    // The documents listed: the signed-in company's year, or every company and year for a kind
    // numbered over all of them (bills of material).
    NumberSeries series = NumberSeries::CompanyYear;
    // The line under the grid; empty: "Click on column header to sort by serial or date."
    QString hint;

    // The end of every kind's selectList: the audit columns, the posted mark and the cancel
    // flag.
    static QString auditColumns();
    // The joins every kind's list uses: the employee and the two users, left joined.
    static QString standardJoins();
    // The grid columns of the posted mark ("Posted") and the cancel flag ("Cancelled").
    static GridColumn postedColumn(const QString &caption, int widthTwips);
    static GridColumn statusColumn(const QString &caption, int widthTwips);
};

// The short forms a kind's descriptor is written in.
namespace SearchParts {

// The select list: Transactions' key, number and date (without the date for a kind that keeps
// none), then each of columns: a Transactions column read under its own name ("D1",
// "\"Desc\"") or a whole "expression AS name", then the audit columns.
QString select(const QStringList &columns, bool withDate = true);
// A dated kind's descriptor begun: its kind, heading and the right to open its documents, the
// caption "Find " and the heading, the select list of Transactions' key, number, date and
// columns (as select), the standard joins and then moreJoins, and the fields "Serial No." and
// "Date"; the kind adds its other fields and its grid columns.
SearchDescriptor dated(int kind, const QString &heading, int viewRight, const QStringList &columns,
                       const QString &moreJoins = {});
// "Serial No.", the document's number.
SearchField numberField(const QString &refusal = QStringLiteral("Give serial no. to find."));
// "Date", the document's day.
SearchField dateField();
// A field found anywhere in a Transactions column; refused with "Give <what> to find.".
SearchField containsField(const QString &entry, const QString &column, const QString &what);
// "Amount", the document's amount to the cent.
SearchField amountField(const QString &refusal = QStringLiteral("Give amount to find."));

// The number column ("Serial No." unless named), centred.
GridColumn numberColumn(int widthTwips, const QString &caption = QStringLiteral("Serial No."));
// The document's day, centred, as dd-MM-yyyy.
GridColumn dateColumn(const QString &caption, int widthTwips);
GridColumn textColumn(const QString &caption, const QString &field, int widthTwips);
GridColumn centredColumn(const QString &caption, const QString &field, int widthTwips);
// The document's amount, right aligned, negative in brackets.
GridColumn amountColumn(const QString &caption, int widthTwips);

} // namespace SearchParts

// The search window template of the document windows (the Find windows): lists the kind's
// documents of the signed-in company and year by number, narrows the list by one field, sorts
// on a header click and opens the chosen document in the document window through the
// document hand-over. Opened modally by the document window's Find button. The list is read a
// page at a time as the grid shows it (TranRst): a year of documents is counted, not loaded.
class DocumentSearch : public QDialog
{
    Q_OBJECT

public:
    DocumentSearch(const SearchDescriptor &descriptor, DocumentHandOver *documentWindow,
                   QWidget *parent = nullptr);
    ~DocumentSearch() override;

    QComboBox *ColList = nullptr;
    QLineEdit *ValueBox = nullptr;
    QDateEdit *TrDate = nullptr;
    QPushButton *FindBttn = nullptr;
    QPushButton *RefBttn = nullptr;
    QTableView *TranGrid = nullptr;
    QLineEdit *TranNo = nullptr;  // hidden: TranNo of the grid's current row
    QLineEdit *ChqBank = nullptr; // added by user
    QLineEdit *Text2 = nullptr;   // added on
    QLineEdit *Text1 = nullptr;   // edited by user
    QLineEdit *Text3 = nullptr;   // edited on
    QLabel *Label3 = nullptr;
    PagedQueryModel *TranRst = nullptr; // the grid's rows

    // Lists every document again (Refresh).
    void refresh();
    // Runs the search of the chosen field (Find).
    void find();
    // Opens the grid's current document in the document window and closes (double click,
    // Enter).
    void openCurrent();

protected:
    // Lists the documents that meet criterion (beyond the kind's company and year); false when
    // they cannot be counted (said so, the grid emptied).
    bool query(const DocumentSearchQuery::Criterion &criterion);
    // Hides the field list and its value for a window that searches by a form of its own
    // (which calls query; Find then runs that form's search alone).
    void replaceFieldChoice(const std::function<void()> &search);

private:
    void fieldChosen(int index);
    void currentRowChanged();
    void refuseFind(const QString &message);

    SearchDescriptor mDescriptor;
    DocumentHandOver *mDocumentWindow;
    QLabel *mFindLabel = nullptr;
    QLabel *mValueLabel = nullptr;
    ReportQuery mQuery; // the list shown, without its sort
    bool mListed = false;
};

} // namespace meridex
