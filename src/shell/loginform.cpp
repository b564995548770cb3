#include "shell/loginform.h"

#include "platform/db/datafilefailure.h"

#include "base/formats.h"
#include "base/passwords.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "base/companyheading.h"
#include "shell/parent.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace meridex {

namespace {

const QString kTitle = QStringLiteral("Meridex");

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QDate date(const QVariant &value)
{
    return Formats::parseStoredDate(value.toString()).date();
}

// The five stock-movement flags (InvIGP, InvPB, InvOGP, InvDC, InvSI) of a company's
// StockMovement: the tens digit names where stock comes in (1 inward gate passes, 2 purchase
// bills), the units digit where it goes out (1 outward gate passes, 2 delivery challans, 3 sale
// invoices); every other kind is saved with InvLedger = 1. Other values leave the flags alone.
void applyStockMovement(const QVariant &stockMovement, Parent &state)
{
    if (stockMovement.isNull())
        return;
    const int value = stockMovement.toInt();
    const int in = value / 10;
    const int out = value % 10;
    if (in < 1 || in > 2 || out < 1 || out > 3)
        return;
    state.InvIGP = in == 1 ? 0 : 1;
    state.InvPB = in == 2 ? 0 : 1;
    state.InvOGP = out == 1 ? 0 : 1;
    state.InvDC = out == 2 ? 0 : 1;
    state.InvSI = out == 3 ? 0 : 1;
}

QString yearLine(const QDate &start, const QDate &end)
{
    const QString format = QStringLiteral("mmm d, yyyy");
    return QStringLiteral("Financial Year Starting From  ") + Formats::format(start, format)
        + QStringLiteral("  To  ") + Formats::format(end, format);
}

} // namespace

LoginForm::LoginForm()
{
    setWindowTitle(kTitle);

    PWD = new QLineEdit(this);
    setPasswordMask(PWD, u'x');
    PWD->setMaxLength(20);
    UserCombo = new QComboBox(this);
    CompanyList = new QComboBox(this);
    FYear = new QComboBox(this);
    SetDefault = new QPushButton(QStringLiteral("Set as Default"), this);
    SetDefault->setToolTip(QStringLiteral("Set as Defualt Financial Year"));
    OkBttn = new QPushButton(QStringLiteral("Continue"), this);
    OkBttn->setDefault(true);
    OkBttn->setAutoDefault(true);
    ExitBttn = new QPushButton(QStringLiteral("Exit"), this);
    DBPWD = new QLineEdit(this);
    DBPWD->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Login"), this), 0, 0);
    layout->addWidget(UserCombo, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    layout->addWidget(PWD, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Company"), this), 2, 0);
    layout->addWidget(CompanyList, 2, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Financial Year"), this), 3, 0);
    layout->addWidget(FYear, 3, 1, 1, 2);
    layout->addWidget(SetDefault, 4, 0);
    layout->addWidget(OkBttn, 4, 1);
    layout->addWidget(ExitBttn, 4, 2);

    setTabOrder(PWD, UserCombo);
    setTabOrder(UserCombo, CompanyList);
    setTabOrder(CompanyList, FYear);
    setTabOrder(FYear, SetDefault);
    setTabOrder(SetDefault, OkBttn);
    setTabOrder(OkBttn, ExitBttn);
    PWD->setFocus();

    connect(SetDefault, &QPushButton::clicked, this, &LoginForm::SetDefault_Click);
    connect(OkBttn, &QPushButton::clicked, this, &LoginForm::OkBttn_Click);
    connect(ExitBttn, &QPushButton::clicked, this, &QWidget::close);
    connect(PWD, &QLineEdit::returnPressed, OkBttn, &QPushButton::click);
}

LoginForm::~LoginForm()
{
    unload();
}

bool LoginForm::Load(QString *error)
{
    QString failure;
    if (loadFromDataFile(&failure))
        return true;
    // Said in words, with the data file's name and what to do.
    if (error)
        *error = dataFileFailure(Connection::defaultDataFilePath(), failure);
    return false;
}

bool LoginForm::loadFromDataFile(QString *error)
{
    if (!mConnection.open(Connection::defaultDataFilePath(), error))
        return false;
    const bool opened =
        mDefaults.open(mConnection, QStringLiteral("SELECT companyid, userid, fyid FROM businessinfo"), {},
                       LockType::Optimistic, error)
        && mCompanies.open(mConnection, QStringLiteral("SELECT * FROM Companies WHERE Active = 0 ORDER BY name"),
                           {}, LockType::Optimistic, error)
        && mYears.open(mConnection, QStringLiteral("SELECT * FROM FinancialYear ORDER BY Abbreviation"), {},
                       LockType::Optimistic, error)
        && mUsers.open(mConnection, QStringLiteral("SELECT userid, username, password FROM Users"), {},
                       LockType::Optimistic, error);
    if (!opened)
        return false;

    mDefaults.moveFirst();
    fillList(FYear, mYears, QStringLiteral("Abbreviation"), QStringLiteral("FYID"),
             mDefaults.eof() ? QVariant() : mDefaults.value(QStringLiteral("fyid")));
    fillList(CompanyList, mCompanies, QStringLiteral("name"), QStringLiteral("CompanyID"),
             mDefaults.eof() ? QVariant() : mDefaults.value(QStringLiteral("companyid")));
    fillList(UserCombo, mUsers, QStringLiteral("username"), QStringLiteral("userid"),
             mDefaults.eof() ? QVariant() : mDefaults.value(QStringLiteral("userid")));

    // Catalogue rows that lost their parent code cannot be reached from any window. An account
    // with lines stays (the reports list it as not in the chart), and so does a sub type with
    // such an account under it.
    static const char *const cleanUp[] = {
        "DELETE FROM AccLevel3 WHERE (Level2ID IS NULL OR Level1ID IS NULL) AND NOT EXISTS "
        "(SELECT 1 FROM SubTransactions s WHERE s.AccCode = AccLevel3.AccCode)",
        "DELETE FROM AccLevel2 WHERE TypeID IS NULL AND NOT EXISTS (SELECT 1 FROM AccLevel3 a "
        "INNER JOIN SubTransactions s ON s.AccCode = a.AccCode WHERE a.Level2ID = AccLevel2.Level2ID)",
        "DELETE FROM StockLevel3 WHERE SubCatID IS NULL OR CatID IS NULL",
        "DELETE FROM StockLevel2 WHERE CatID IS NULL",
    };
    for (const char *statement : cleanUp) {
        if (!mConnection.exec(QString::fromLatin1(statement), {}, error))
            return false;
    }
    return true;
}

// Fills a list from its record set and shows the entry whose value is the stored default; a
// default that matches no entry leaves the list without a shown entry.
void LoginForm::fillList(QComboBox *list, RecordSet &rows, const QString &textColumn,
                         const QString &valueColumn, const QVariant &proposed)
{
    list->clear();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        list->addItem(text(rows.value(textColumn)), rows.value(valueColumn));
    int shown = -1;
    if (!proposed.isNull()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemData(i).toLongLong() == proposed.toLongLong()) {
                shown = i;
                break;
            }
        }
    }
    list->setCurrentIndex(shown);
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, list, &rows, valueColumn] { showListRow(list, rows, valueColumn); });
    showListRow(list, rows, valueColumn);
}

// Keeps the list's record set on the row of the entry shown.
void LoginForm::showListRow(QComboBox *list, RecordSet &rows, const QString &valueColumn)
{
    rows.moveFirst();
    if (list->currentIndex() < 0) {
        rows.moveLast();
        rows.moveNext(); // past the end: no row
    } else {
        rows.find(Criteria::equals(valueColumn, list->currentData()));
    }
    if (&rows == &mUsers)
        DBPWD->setText(rows.eof() ? QString() : text(rows.value(QStringLiteral("password"))));
}

void LoginForm::SetDefault_Click()
{
    QString error;
    if (!mConnection.exec(QStringLiteral("UPDATE businessinfo SET userid = ?, fyid = ?, companyid = ?"),
                          {UserCombo->currentData(), FYear->currentData(), CompanyList->currentData()},
                          &error))
        Messages::critical(this, error, kTitle);
}

void LoginForm::OkBttn_Click()
{
    if (UserCombo->currentIndex() < 0 || CompanyList->currentIndex() < 0 || FYear->currentIndex() < 0) {
        Messages::inform(this, QStringLiteral("Please choose a login, a company and a financial year."), kTitle);
        return;
    }
    if (!Passwords::verify(PWD->text(), DBPWD->text())) {
        PWD->clear();
        PWD->setFocus();
        Messages::inform(this, QStringLiteral("The password provided is incorrect! Please try again!"),
                         QStringLiteral("Wrong Password"));
        return;
    }

    auto *state = new Parent;
    state->UName = UserCombo->currentText();
    state->MDXUser = UserCombo->currentData().toInt();
    state->FYID = mYears.value(QStringLiteral("fyid")).toInt();
    state->FYStart = date(mYears.value(QStringLiteral("financialyearstart")));
    state->FYEnd = date(mYears.value(QStringLiteral("financialyearend")));
    state->CompanyID = mCompanies.value(QStringLiteral("companyid")).toInt();
    const auto column = [this](const char *name) { return mCompanies.value(QString::fromLatin1(name)); };
    applyCompanyHeading(*state, companyHeading(column("name"), column("address"), column("telephones"),
                                               column("fax"), column("email"), column("salestaxreg"),
                                               column("ntn")));
    state->QuoteType = mCompanies.value(QStringLiteral("qf")).toInt();
    state->QuoteTM = mCompanies.value(QStringLiteral("qtm")).toInt();
    state->POType = mCompanies.value(QStringLiteral("pof")).toInt();
    state->POTM = mCompanies.value(QStringLiteral("potm")).toInt();
    state->DCType = mCompanies.value(QStringLiteral("dcf")).toInt();
    state->DCTM = mCompanies.value(QStringLiteral("dctm")).toInt();
    state->InvoiceType = mCompanies.value(QStringLiteral("sif")).toInt();
    state->InvoiceTM = mCompanies.value(QStringLiteral("sitm")).toInt();
    state->InvoiceTypeTax = mCompanies.value(QStringLiteral("sifTax")).toInt();
    state->InvoiceTMTax = mCompanies.value(QStringLiteral("sitmTax")).toInt();
    state->CurrencyName = text(mCompanies.value(QStringLiteral("currencyname")));
    state->CurrencySymbol = text(mCompanies.value(QStringLiteral("ccode")));
    state->SLocation = mCompanies.value(QStringLiteral("stocklocationid")).toInt();
    const QVariant autoPost = mCompanies.value(QStringLiteral("Status"));
    if (!autoPost.isNull())
        state->AutoPost = autoPost.toInt() != 0 ? 1 : 0;
    applyStockMovement(mCompanies.value(QStringLiteral("StockMovement")), *state);

    QString error;
    if (!state->Load(&error)) {
        delete state;
        Messages::critical(this, error, kTitle);
        close();
        return;
    }
    state->setStatusPanelText(2, yearLine(state->FYStart, state->FYEnd));
    state->setWindowTitle(QStringLiteral("Meridex - ") + CompanyList->currentText());
    state->showMaximized(); // an MDI desk: child windows need the room
    close();
}

void LoginForm::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void LoginForm::unload()
{
    mDefaults.close();
    mUsers.close();
    mYears.close();
    mCompanies.close();
    mConnection.close();
}

} // namespace meridex
