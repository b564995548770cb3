#pragma once

#include "domain/stockmovement.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace meridex {

class Connection;
class Parent;

// Whether a document starts posted: the company's automatic-posting setting (Companies.Status).
enum class Posting {
    Manual,    // new documents start unposted; a user without the Post button who saves an
               // edited posted document is asked whether it may be saved unposted
    Automatic, // new documents, and the documents a conversion writes, start posted; an
               // edited posted document is saved posted without a question
};

// The stored setting read as a yes/no: null and 0 are Manual, any other number Automatic.
Posting postingOf(const QVariant &status);

// The signed-in state and the signed-in company's settings, as one value. Sign-in fills it
// (readSession, shell/signin.h) and only the main window's setter changes it afterwards
// (Parent::setSession, which the settings windows call); every window reads it through
// SignedIn::session(). Members keep the names the system gives them.
struct Session
{
    // Scope: what every query of a window is bound to.
    int CompanyID = 0;
    int FYID = 0;
    QDate FYStart;
    QDate FYEnd;

    // The user. UserID 1 is the administrator, who passes every right.
    int MDXUser = 0;
    QString UName;
    bool MDXWelcome = false; // the welcome window may be shown (right 2)

    // Posting and stock movement.
    Posting AutoPost = Posting::Manual;
    StockMovementFlags StockMovement;
    // How many times StockMovement changed since sign-in (Parent::setSession counts them): what
    // was answered under it holds only while it has not moved since.
    int StockMovementMoves = 0;

    // Print layouts per document kind: the layout number and the top margin in twips.
    int QuoteType = 0;
    int QuoteTM = 0;
    int POType = 0;
    int POTM = 0;
    int DCType = 0;
    int DCTM = 0;
    int InvoiceType = 0;
    int InvoiceTM = 0;
    int InvoiceTypeTax = 0;
    int InvoiceTMTax = 0;

    QString CurrencyName;
    QString CurrencySymbol;
    int SLocation = 0; // default stock location

    // Company heading lines, as the print-outs show them (companyheading.h).
    QString BizName;
    QString BizAdd;
    QString BizTel;   // "Tel: ..." [+ "   Fax: ..."]
    QString BizEMail; // "E-Mail: ..."
    QString BizGST;   // "G.S.T. Regn. No: ..." or empty
    QString BizNTN;   // "N.T.N.: ..." or empty

    bool isAdministrator() const { return MDXUser <= 1; }
    // The user's column of UserRights ("Operator1" for user 2 ... "Operator9" for user 10);
    // empty for the administrator and for users without a column.
    QString rightsColumn() const;

    friend bool operator==(const Session &, const Session &) = default;
};

// The session and the data file of the running program, for the windows to read. Before
// sign-in and after the main window has gone: an empty Session and a closed connection. Only
// the main window binds them.
class SignedIn
{
public:
    static const Session &session();
    static Connection &connection(); // Parent::MDXconn

private:
    friend class Parent;
    static void bind(const Session *session, Connection *connection);
};

} // namespace meridex
