#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace meridex {

class Connection;
class DocumentLines;
class LineGrid;
class PickList;

// The account-lines grid of the windows that keep double-entry lines typed by hand (the
// journal voucher, the opening account balances): Account Code, Account Name, Description,
// Debit and Credit over the SubTransactions fields Serial, TranNo, AccCode, AccName, Desc,
// Debit and Credit, with the floating account pick list.
//
// Cell rules: a typed code must be digits only and an account of the cached account list
// (Parent::AccListRst), which fills the name; the name is never typed; the description and the
// amounts need an account on the line ("Select Account"); a line takes a debit or a credit,
// not both; a description holds at most 250 characters (an emptied one stays empty text, only
// one never entered is null), an amount at most 14 characters of a number (taken to the cent)
// or nothing.
class AccountLineGrid : public QObject
{
    Q_OBJECT

public:
    enum Column { CodeColumn, NameColumn, DescColumn, DebitColumn, CreditColumn };

    AccountLineGrid(int blankRows, Connection *connection, QWidget *window);

    // The query of a document's account lines (one "?": the TranNo), in Serial order.
    static QString linesSql();

    // A read-only totals box under an amount column, placed in twips.
    static QLineEdit *totalBox(QWidget *window, int left, int top);

    DocumentLines *lines() const { return mLines; }
    LineGrid *grid() const { return mGrid; }
    PickList *pickList() const;

    // The debit and credit sums of the lines as the totals boxes show them ("0.00").
    struct Totals
    {
        QString debit;
        QString credit;
        // Empty when the two texts agree, else "There is a difference of " + currency + " " +
        // the difference ("0.00") + " in totals.".
        QString difference(const QString &currency) const;
    };
    Totals totals() const;

private:
    bool beforeEdit(int row, int column);
    bool beforeStore(int row, int column, const QString &text, QVariant *value, QString *refusal);

    QWidget *mWindow;
    DocumentLines *mLines;
    LineGrid *mGrid;
};

} // namespace meridex
