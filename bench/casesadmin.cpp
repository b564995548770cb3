// The administration and settings windows: opening each on the signed-in company and saving
// what it shows, beside the raw reads and writes of the same rows.

#include "benchcontext.h"

#include "admin/companies.h"
#include "admin/currencysettings.h"
#include "admin/inventorysettings.h"
#include "admin/logosetting.h"
#include "admin/postingoption.h"
#include "admin/userlogins.h"
#include "admin/userrights.h"
#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace meridex::Bench {

namespace {

// A step that showed a message did not do what it is timed for.
void expectQuiet(const Context &c, const char *step)
{
    // Looks at what the responder has gathered since it was last cleared, so each case clears it
    // in its preparation; otherwise a message from an earlier case would fail this one. The
    // responder answers questions by itself, so without this check a refused save would pass as a
    // fast one.
    if (!c.responder.messages().isEmpty())
        fail(QString::fromLatin1(step) + QStringLiteral(": ") + c.responder.lastText());
}

// The raw statements of a save, in one transaction; the answer is the rows they changed.
QString rawWrite(Connection &raw, const QList<std::pair<QString, QVariantList>> &statements)
{
    // A statement that fails throws before commit is reached, so a save is never committed in
    // part.
    Transaction transaction(raw);
    qsizetype changed = 0;
    for (const auto &[sql, params] : statements) {
        QString error;
        QSqlQuery query = raw.query(sql, params, &error);
        if (!query.isActive())
            fail(error);
        // SQLite counts the rows a WHERE matches even when the new value equals the old, so
        // setting a column to itself counts as a change. Two statements that match one row each
        // answer "2 rows"; one that matches nothing adds 0 and makes the answer differ from the
        // program's.
        changed += query.numRowsAffected();
    }
    QString error;
    if (!transaction.commit(&error))
        fail(error);
    return rows(changed);
}

QString logoPicture()
{
    // The picture is written into the current directory once and found there by later calls, so
    // only the first call pays for drawing and encoding it.
    const QString file = QDir::current().filePath(QStringLiteral("bench-logo.jpg"));
    if (!QFileInfo::exists(file)) {
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        if (!picture.save(file, "JPG"))
            fail(QStringLiteral("The logo picture cannot be written."));
    }
    return file;
}

} // namespace

void addAdminCases(Cases &cases, const Context &c)
{
    // Two column names come from the schema and not from a literal, so they are quoted before they
    // go into the SQL. The steps that use this text capture a copy, since the local is gone by the
    // time they run.
    const QString currencies =
        QStringLiteral("SELECT Serial, Country, ") + quoteIdentifier(Schema::currencySymbolColumn())
        + QStringLiteral(", ") + quoteIdentifier(Schema::currencyNameColumn())
        + QStringLiteral(" FROM Currencies ORDER BY Country, Serial");

    // The window is a local object that is never shown: its constructor fills the list, so
    // building it is the opening that gets timed, without any painting. It is destroyed when the
    // step returns, so each run starts from a new window.
    cases << Case{QStringLiteral("open UserLogins"),
                  QStringLiteral("every account"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      UserLogins window;
                      expectQuiet(c, "open UserLogins");
                      return rows(window.UserList->count());
                  },
                  [c] {
                      return rawRows(c.raw, QStringLiteral("SELECT UserID, UserName, Notes FROM "
                                                           "Users ORDER BY UserID"));
                  }};
    // The save is pressed with nothing edited, so the stored account stays the same from run to
    // run. The step answers a fixed "1 rows", and expectQuiet is what tells that the save went
    // through.
    cases << Case{QStringLiteral("save UserLogins, the name shown"),
                  QStringLiteral("one account"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      UserLogins window;
                      window.SaveBttn->click();
                      expectQuiet(c, "save UserLogins");
                      return rows(1);
                  },
                  [c] {
                      // Setting the name to itself still makes SQLite write the row, but leaves
                      // the data as it was, so the step can be repeated any number of times. The
                      // key limits it to one row, which matches the program's answer.
                      return rawWrite(c.raw, {{QStringLiteral("UPDATE Users SET UserName = "
                                                              "UserName WHERE UserID = 1"),
                                               {}}});
                  }};

    // The grid's row count is compared with the number of rows in the table, so the grid must hold
    // one row for each right and no extra ones.
    cases << Case{QStringLiteral("open UserRights"),
                  QStringLiteral("every right"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      UserRights window;
                      expectQuiet(c, "open UserRights");
                      return rows(window.RightsGrid->rowCount());
                  },
                  [c] {
                      return rawRows(c.raw,
                                     QStringLiteral("SELECT * FROM UserRights ORDER BY RightID"));
                  }};
    cases << Case{QStringLiteral("save UserRights, one toggle"),
                  QStringLiteral("one right of one operator"),
                  Goal::Interactive,
                  {},
                  [c] {
                      c.responder.clear();
                      // Makes sure there is a second account besides the administrator, whose
                      // rights can be toggled. OR IGNORE lets the preparation run before every
                      // run: once UserID 2 exists, the statement does nothing. The account stays
                      // in the file for the cases that follow.
                      c.raw.exec(QStringLiteral("INSERT OR IGNORE INTO Users (UserID, UserName, "
                                                "Password) VALUES (2, 'Bench Clerk', '')"));
                  },
                  [c] {
                      UserRights window;
                      // Calls the grid's double-click handler directly, so no mouse event or
                      // visible grid is needed. The save has to come after it, as the toggle is
                      // the change being saved.
                      window.RightsGrid_DblClick(0);
                      window.SaveBttn->click();
                      expectQuiet(c, "save UserRights");
                      return rows(1);
                  },
                  [c] {
                      // Subtracting from 1 flips the flag, 0 to 1 and back to 0 on the next run,
                      // so each run really changes a value. The subquery picks the lowest RightID,
                      // which keeps it to one row and one answer of "1 rows".
                      return rawWrite(
                          c.raw, {{QStringLiteral("UPDATE UserRights SET Operator1 = 1 - Operator1 "
                                                  "WHERE RightID = (SELECT MIN(RightID) FROM "
                                                  "UserRights)"),
                                   {}}});
                  }};

    // Both sides read the whole list, active companies or not on the raw side, and compare the
    // number of entries.
    cases << Case{QStringLiteral("open Companies"),
                  QStringLiteral("every company"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      Companies window;
                      expectQuiet(c, "open Companies");
                      return rows(window.CoList->count());
                  },
                  [c] {
                      return rawRows(c.raw,
                                     QStringLiteral("SELECT * FROM Companies ORDER BY CompanyID"));
                  }};
    // Saves the company the window shows on opening, with no field changed.
    cases << Case{QStringLiteral("save Companies, the company shown"),
                  QStringLiteral("one company"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      Companies window;
                      window.SaveBttn->click();
                      expectQuiet(c, "save Companies");
                      return rows(1);
                  },
                  [c] {
                      // Three columns of one row set to themselves: the row is written and counted
                      // once, however many columns are named.
                      return rawWrite(c.raw, {{QStringLiteral("UPDATE Companies SET name = name, "
                                                              "address = address, Active = Active "
                                                              "WHERE CompanyID = 1"),
                                               {}}});
                  }};

    // The raw query reads the same list in country order, with Serial settling the order of equal
    // countries.
    cases << Case{QStringLiteral("open CurrencySettings"),
                  QStringLiteral("every currency"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      CurrencySettings window;
                      expectQuiet(c, "open CurrencySettings");
                      return rows(window.CountryList->count());
                  },
                  [c, currencies] { return rawRows(c.raw, currencies); }};
    cases << Case{QStringLiteral("save CurrencySettings"),
                  QStringLiteral("the company and its currency"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      CurrencySettings window;
                      window.SaveBttn->click();
                      expectQuiet(c, "save CurrencySettings");
                      // The company's row is always counted, the currency's only when the window
                      // holds a serial for it: "2 rows" with a currency, "1 rows" without.
                      return rows(window.CSerial->text().isEmpty() ? 1 : 2);
                  },
                  [c] {
                      // The second statement finds the currency through the company's cserial.
                      // When that is NULL or matches no currency it changes nothing, so the sum
                      // drops from 2 to 1 just as the program's answer does.
                      return rawWrite(
                          c.raw,
                          {{QStringLiteral("UPDATE Companies SET country = country, currencyname "
                                           "= currencyname, ccode = ccode WHERE CompanyID = 1"),
                            {}},
                           {QStringLiteral("UPDATE Currencies SET Country = Country WHERE Serial "
                                           "= (SELECT cserial FROM Companies WHERE CompanyID = "
                                           "1)"),
                            {}}});
                  }};

    // Opening and saving are timed together here, while the raw step is the write alone, so the
    // reading that fills the window counts on the program's side only.
    cases << Case{QStringLiteral("open and save PostingOption"),
                  QStringLiteral("one company"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      PostingOption window;
                      window.SaveBttn->click();
                      expectQuiet(c, "save PostingOption");
                      return rows(1);
                  },
                  [c] {
                      return rawWrite(c.raw, {{QStringLiteral("UPDATE Companies SET Status = "
                                                              "Status WHERE CompanyID = 1"),
                                               {}}});
                  }};
    // As with the posting option, the program's time holds both the opening and the save.
    cases << Case{QStringLiteral("open and save InventorySettings"),
                  QStringLiteral("one company"),
                  Goal::Interactive,
                  {},
                  [c] { c.responder.clear(); },
                  [c] {
                      InventorySettings window;
                      window.SaveBttn->click();
                      expectQuiet(c, "save InventorySettings");
                      return rows(1);
                  },
                  [c] {
                      return rawWrite(c.raw, {{QStringLiteral("UPDATE Companies SET "
                                                              "StockMovement = StockMovement "
                                                              "WHERE CompanyID = 1"),
                                               {}}});
                  }};

    cases << Case{QStringLiteral("LogoSetting, set and remove a logo"),
                  QStringLiteral("one picture"),
                  Goal::Interactive,
                  {},
                  [c] {
                      c.responder.clear();
                      // Called here for its side effect: the picture is drawn and encoded before
                      // the clock starts, and the call inside the step then only finds the file
                      // and returns its path.
                      logoPicture();
                  },
                  [c] {
                      LogoSetting window;
                      const QString picture = logoPicture();
                      // Stands in for the file dialog, which would wait for an operator. It must
                      // be set before NewBttn is clicked, and it holds its own copy of the path.
                      window.ChooseFile = [picture](QWidget *) { return picture; };
                      window.NewBttn->click();
                      // The window itself is never shown, so isVisible() would be false whatever
                      // the label's state; isVisibleTo() tells whether the label would appear if
                      // the window did. It is read before NoLogoBttn is clicked, because that
                      // click takes the logo away again.
                      const bool shown = window.LogoImg->isVisibleTo(&window);
                      window.NoLogoBttn->click();
                      expectQuiet(c, "LogoSetting");
                      return shown ? rows(1) : rows(0);
                  },
                  {}};
}

} // namespace meridex::Bench
