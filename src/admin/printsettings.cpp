/*
 * Describes the print settings windows as a table of kinds and translates between what they show
 * and what the Companies table stores. For display, read fetches a kind's layout and margin
 * columns and shown splits the layout number into an option and a letterhead flag. For saving,
 * choice checks the input and builds a Choice, which save writes to the database and applied
 * copies into a session. Each kind carries its column names and session members, so the functions
 * need no code per window.
 */
#include "admin/printsettings.h"

#include "base/formats.h"
#include "domain/session.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::PrintSettings {

namespace {

// Added to an option's value when letterhead is chosen: 3 becomes 13. Option values must not
// exceed 10, or shown would take them for letterhead layouts.
constexpr int LetterheadStep = 10;

// The two member pointers tell applied which session fields belong to the kind. The column names
// become part of the SQL text in read and save, so they have to be real columns of Companies.
Kind make(const char *window, const char *caption, const char *heading, const char *layout,
          const char *margin, QList<Option> options, bool aboveTen, int Session::*type,
          int Session::*marginMember)
{
    Kind kind;
    kind.window = QString::fromLatin1(window);
    kind.caption = QString::fromLatin1(caption);
    kind.heading = QString::fromLatin1(heading);
    kind.layoutColumn = QString::fromLatin1(layout);
    kind.marginColumn = QString::fromLatin1(margin);
    kind.options = std::move(options);
    kind.letterheadAboveTen = aboveTen;
    kind.type = type;
    kind.margin = marginMember;
    return kind;
}

} // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// A kind with an empty option list has letterhead as its only layout choice.
const QList<Kind> &kinds()
{
    static const QList<Kind> all = {
        make("InvoiceSettings", "Sale Invoice Settings", "Invoice Settings", "SIF", "SITM",
             {{1, QStringLiteral("A4 Size Print"), 1},
              {2, QStringLiteral("Point of Sale Invoice (80mm)"), 6},
              {3, QStringLiteral("A5 SIze Print (Half of A4 Size) Landscape"), 3},
              {4, QStringLiteral("A5 SIze Print (Half of A4 Size) Portrait"), 4}},
             false, &Session::InvoiceType, &Session::InvoiceTM),
        make("InvoiceSettingsTax", "Sales Tax Invoice Settings", "Sales Tax Invoice Settings",
             "SIFtax", "SITMtax",
             {{3, QStringLiteral("Sales Tax Invoice"), 3, {1}},
              {4, QStringLiteral("Commercial Invoice (Sales Tax)"), 4, {2}}},
             true, &Session::InvoiceTypeTax, &Session::InvoiceTMTax),
        make("QuoteSettings", "Quotation Settings", "Quotation Settings", "QF", "QTM",
             {{1, QStringLiteral("Print Sales Tax Columns"), 1},
              {2, QStringLiteral("Do Not Print Sales Tax Columns"), 2}},
             true, &Session::QuoteType, &Session::QuoteTM),
        make("POSettings", "Purchase Order Settings", "Purchase Order Settings", "POF", "POTM", {},
             false, &Session::POType, &Session::POTM),
        make("DCSettings", "Delivery Challan Settings", "Delivery Challan Settings", "DCF", "DCTM",
             {}, false, &Session::DCType, &Session::DCTM),
    };
    return all;
}

std::optional<Kind> kindOf(const QString &window)
{
    for (const Kind &kind : kinds()) {
        if (kind.window == window)
            return kind;
    }
    return std::nullopt;
}

QString cannotSaveTitle()
{
    return QStringLiteral("Cannot Save");
}

// An empty result means the margin is accepted. Both limits are themselves allowed.
QString marginRefusal(const QString &marginText)
{
    const std::optional<qint64> margin = Formats::wholeNumber(marginText);
    if (!margin)
        return QStringLiteral("Please enter a numeric value between 300 and 4000");
    if (*margin < LowestMargin || *margin > HighestMargin)
        return QStringLiteral("Please enter a value between 300 and 4000");
    return {};
}

// A stored value that is not a whole number gives the default Shown. For a kind without options, 2
// means letterhead and other numbers do not. Otherwise a quotation layout of 12 is above ten,
// leaves 2 and shows option 2 with letterhead.
Shown shown(const Kind &kind, const QVariant &storedLayout)
{
    const std::optional<qint64> value = Formats::wholeNumber(storedLayout.toString());
    Shown result;
    if (!value)
        return result;
    if (kind.options.isEmpty()) {
        result.letterhead = *value == 2;
        return result;
    }
    const bool above = *value > LetterheadStep;
    const qint64 base = above ? *value - LetterheadStep : *value;
    for (const Option &option : kind.options) {
        // alsoFor lists further stored values that show as this option. For sales tax invoices a
        // stored 11 leaves 1 and shows option 3 with letterhead; layoutValue would then write 13.
        if (option.value == base || option.alsoFor.contains(int(base))) {
            result.option = option.index;
            result.letterhead = above;
        }
    }
    // These kinds take letterhead from the number alone, even if no option matched: a quotation
    // value of 17 selects nothing but still shows letterhead.
    if (kind.letterheadAboveTen)
        result.letterhead = above;
    return result;
}

// The reverse of shown. An option that is not in the list gives no value, and save then leaves the
// layout column as it is.
std::optional<int> layoutValue(const Kind &kind, int option, bool letterhead)
{
    if (kind.options.isEmpty())
        return letterhead ? 2 : 1;
    for (const Option &offered : kind.options) {
        if (offered.index == option)
            return offered.value + (letterhead ? LetterheadStep : 0);
    }
    return std::nullopt;
}

// Column names cannot be bound as parameters, so they are inserted as text while the company id is
// bound. An inactive query means that it failed; an active one without a row means that the
// company does not exist.
std::optional<Stored> read(const Connection &connection, const Kind &kind, int companyId,
                           QString *error)
{
    QSqlQuery row =
        connection.query(QStringLiteral("SELECT %1, %2 FROM Companies WHERE CompanyID = ?")
                             .arg(kind.layoutColumn, kind.marginColumn),
                         {companyId}, error);
    if (!row.isActive())
        return std::nullopt;
    if (!row.next()) {
        if (error)
            *error = QStringLiteral("There is no company %1.").arg(companyId);
        return std::nullopt;
    }
    return Stored{row.value(0), row.value(1)};
}

// refusal must not be null, unlike error in read and save. A missing option is no refusal: the
// Choice simply has no layout.
std::optional<Choice> choice(const Kind &kind, int option, bool letterhead,
                             const QString &marginText, QString *refusal)
{
    *refusal = marginRefusal(marginText);
    if (!refusal->isEmpty())
        return std::nullopt;
    Choice chosen;
    chosen.layout = layoutValue(kind, option, letterhead);
    chosen.margin = int(Formats::wholeNumber(marginText).value_or(0));
    chosen.letterhead = letterhead;
    return chosen;
}

bool save(Connection &connection, const Kind &kind, int companyId, const Choice &choice,
          QString *error)
{
    const QString sql =
        choice.layout ? QStringLiteral("UPDATE Companies SET %1 = ?, %2 = ? WHERE CompanyID = ?")
                            .arg(kind.layoutColumn, kind.marginColumn)
                      : QStringLiteral("UPDATE Companies SET %1 = ? WHERE CompanyID = ?")
                            .arg(kind.marginColumn);
    QVariantList values;
    if (choice.layout)
        values << *choice.layout;
    // The order follows the placeholders: layout if present, then margin, then company.
    values << choice.margin << companyId;
    QSqlQuery update = connection.query(sql, values, error);
    if (!update.isActive())
        return false;
    // An update that matches no row is still a successful query, so the row count has to show that
    // the company exists.
    if (update.numRowsAffected() != 1) {
        if (error)
            *error = QStringLiteral("There is no company %1.").arg(companyId);
        return false;
    }
    return true;
}

// Works on a copy and leaves the given session unchanged. The layout is replaced only if one was
// chosen, the margin only with letterhead.
Session applied(const Session &session, const Kind &kind, const Choice &choice)
{
    Session result = session;
    if (choice.layout)
        result.*(kind.type) = *choice.layout;
    if (choice.letterhead)
        result.*(kind.margin) = choice.margin;
    return result;
}

} // namespace meridex::PrintSettings
