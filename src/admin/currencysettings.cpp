/*
 * Edits the signed-in company's country, currency name and symbol. The constructor reads the
 * currency list into CY and the company's row into CoInfo, and shows the company's own stored
 * values first. Choosing a country replaces them with those of its Currencies row and notes that
 * row's Serial in CSerial. saveEdit() writes the company and that row together, then updates the
 * session, and the window closes only when this succeeded.
 */
#include "admin/currencysettings.h"

#include "admin/companysettings.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

const bool registeredCurrencySettings = WindowRegistry::add(
    QStringLiteral("CurrencySettings"), WindowKind::Modal, [] { return new CurrencySettings; });

const QString Caption = QStringLiteral("Currency Settings");

} // namespace

CurrencySettings::CurrencySettings() : SettingsDialog(Caption, Caption)
{
    Q_UNUSED(registeredCurrencySettings);
    CountryList = new QComboBox(this);
    CName = new QLineEdit(this);
    CName->setMaxLength(100);
    CName->setMinimumWidth(240);
    CSymbol = new QLineEdit(this);
    CSymbol->setMaxLength(3);
    selectsAllOnFocus(CName);
    selectsAllOnFocus(CSymbol);
    // Hidden boxes carry the keys for saving: CSerial the Serial of the chosen currency row, and
    // CoyName, despite its name, the CompanyID.
    CSerial = new QLineEdit(this);
    CSerial->hide();
    CoyName = new QLineEdit(this);
    CoyName->hide();

    QGridLayout *grid = body();
    grid->addWidget(new QLabel(QStringLiteral("(Select country of your business from the list "
                                              "to display currency details.)"),
                               this),
                    0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Country Name"), this), 1, 0);
    grid->addWidget(CountryList, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Currency Name "), this), 2, 0);
    grid->addWidget(CName, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Currency Symbol "), this), 3, 0);
    grid->addWidget(CSymbol, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("(Maximum 3 characters)"), this), 3, 2);

    QString error;
    const Session &session = SignedIn::session();
    // The company's row is opened only after the currency list opened, so at most one message
    // appears.
    if (SignedIn::connection().isOpen()
        && (!CurrencySetting::openCurrencies(CY, SignedIn::connection(), &error)
            || !CurrencySetting::openCompany(CoInfo, SignedIn::connection(), session.CompanyID,
                                             &error)))
        Messages::critical(this, error, Caption);
    if (CY.isOpen()) {
        // Each entry carries its Serial as item data, so the row is later found by key and not by
        // the country's text.
        for (CY.moveFirst(); !CY.eof(); CY.moveNext())
            CountryList->addItem(CY.value(QStringLiteral("Country")).toString(),
                                 CY.value(QStringLiteral("Serial")));
    }
    // The company's stored values; the country shown is its row of the list.
    if (CoInfo.isOpen() && CoInfo.recordCount() > 0) {
        CoInfo.moveFirst();
        const QString country = CoInfo.value(QStringLiteral("country")).toString();
        // MatchFixedString ignores letter case. A country that is not in the list gives index -1:
        // nothing is selected and CSerial stays empty.
        CountryList->setCurrentIndex(CountryList->findText(country, Qt::MatchFixedString));
        CName->setText(CoInfo.value(QStringLiteral("currencyname")).toString());
        CSymbol->setText(CoInfo.value(QStringLiteral("ccode")).toString());
        CoyName->setText(CoInfo.value(QStringLiteral("CompanyID")).toString());
    } else {
        CountryList->setCurrentIndex(-1);
    }
    CSerial->setText(CountryList->currentIndex() >= 0 ? CountryList->currentData().toString()
                                                      : QString());

    // Connected only after the boxes are filled. Earlier, adding the first entry or selecting the
    // country would run CountryList_Change(), which replaces the company's stored name and symbol
    // with those of the list and marks the window as edited.
    connect(CountryList, &QComboBox::currentIndexChanged, this,
            &CurrencySettings::CountryList_Change);
    connect(CName, &QLineEdit::textEdited, this, [this] { mEdited = true; });
    connect(CSymbol, &QLineEdit::textEdited, this, [this] { mEdited = true; });
    connect(SaveBttn, &QPushButton::clicked, this, &CurrencySettings::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &CurrencySettings::CancelBttn_Click);
}

CurrencySettings::~CurrencySettings()
{
    CoInfo.close();
    CY.close();
}

void CurrencySettings::CountryList_Change(int index)
{
    // Index -1 means no country is selected, so there is no row to look up.
    if (index < 0 || !CY.isOpen())
        return;
    // The cursor is wherever the last lookup left it, so it is rewound before the search.
    CY.moveFirst();
    if (!CY.find(Criteria::equals(QStringLiteral("Serial"), CountryList->itemData(index))))
        return;
    CSerial->setText(CY.value(QStringLiteral("Serial")).toString());
    CName->setText(CY.value(QStringLiteral("CurName")).toString());
    // Cut to the three characters the symbol box accepts; a symbol of four loses its last one.
    CSymbol->setText(CY.value(QStringLiteral("CurSymbol")).toString().left(3));
    // setText() does not emit textEdited, so choosing a country has to set the mark itself.
    mEdited = true;
}

bool CurrencySettings::saveEdit()
{
    // CoyName is filled only when the company's row was read. Without it there is no id to save
    // under.
    if (CoyName->text().isEmpty()) {
        Messages::critical(
            this,
            QStringLiteral("The company's currency could not be read, so it cannot be saved."),
            Caption);
        return false;
    }
    CurrencySetting::Values values;
    values.companyId = CoyName->text().toInt();
    values.country = CountryList->currentText();
    values.currencyName = CName->text();
    values.currencySymbol = CSymbol->text();
    // An empty CSerial becomes a null QVariant, which makes CurrencySetting::save() leave the
    // Currencies table alone.
    values.serial = CSerial->text().isEmpty() ? QVariant() : QVariant(CSerial->text().toInt());
    QString error;
    if (!CurrencySetting::save(SignedIn::connection(), values, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return false;
    }
    // Done only after the save succeeded, so the session does not show a currency that was not
    // stored. The copy keeps the other session fields as they were.
    if (Parent *main = Parent::instance()) {
        Session session = SignedIn::session();
        session.CurrencyName = values.currencyName;
        session.CurrencySymbol = values.currencySymbol;
        main->setSession(session);
    }
    mEdited = false;
    return true;
}

void CurrencySettings::SaveBttn_Click()
{
    // A failed save leaves the window open with the entries still in the boxes.
    if (saveEdit())
        accept();
}

void CurrencySettings::CancelBttn_Click()
{
    // Cleared before reject(), so the window no longer counts as edited while it closes.
    mEdited = false;
    reject();
}

} // namespace meridex
