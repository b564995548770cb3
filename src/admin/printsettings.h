#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;
struct Session;

// How one kind of document prints for a company: which printed layout it uses and whether it
// prints on the company's own letterhead paper, leaving a top margin. Each setting is a pair of
// columns of the company's Companies row (layout, margin) and the matching pair of members of
// the session, which the document windows read when they print.
namespace PrintSettings {

// A layout a window offers: its option (index as the window numbers it), caption and the value
// stored with the printed heading. On letterhead the value is that plus 10.
struct Option
{
    int index = 0;
    QString caption;
    int value = 0;
    QList<int> alsoFor = {}; // other stored values (without the 10) that show this option
};

// One document kind's print setting.
struct Kind
{
    QString window;        // registered name: "InvoiceSettings", ...
    QString caption;       // window caption
    QString heading;       // heading label
    QString layoutColumn;  // Companies column of the layout value
    QString marginColumn;  // Companies column of the top margin
    QList<Option> options; // empty: no layout choice (1 with heading, 2 on letterhead)
    // The letterhead box opens ticked for any stored value above 10; otherwise only for the
    // letterhead value of an option.
    bool letterheadAboveTen = false;
    int Session::*type = nullptr;
    int Session::*margin = nullptr;
};

// The five kinds: sale invoices without tax, sales tax invoices, quotations, purchase orders
// and delivery challans.
const QList<Kind> &kinds();
// The kind of a registered window name; nullopt for any other name.
std::optional<Kind> kindOf(const QString &window);

inline constexpr int LowestMargin = 300;
inline constexpr int HighestMargin = 4000;

// The refusal of the typed top margin, shown under "Cannot Save": not a number ("Please enter a
// numeric value between 300 and 4000") or outside 300 to 4000 ("Please enter a value between
// 300 and 4000"); empty when it is taken. Checked whether or not the margin is in use.
QString marginRefusal(const QString &marginText);
QString cannotSaveTitle(); // "Cannot Save"

// What the window shows for a stored layout value: the option selected (0: none) and whether
// the letterhead box is ticked.
struct Shown
{
    int option = 0;
    bool letterhead = false;
};
Shown shown(const Kind &kind, const QVariant &storedLayout);

// The layout value a save stores for the option chosen (0: none) and the letterhead box;
// nullopt when a kind with a layout choice has no option selected (the stored value stays).
std::optional<int> layoutValue(const Kind &kind, int option, bool letterhead);

// The company's stored pair. nullopt with *error when it cannot be read or the company has no
// row.
struct Stored
{
    QVariant layout;
    QVariant margin;
};
std::optional<Stored> read(const Connection &connection, const Kind &kind, int companyId,
                           QString *error = nullptr);

// What a save stores: the layout value (unset: the stored one stays) and the margin.
struct Choice
{
    std::optional<int> layout;
    int margin = 0;
    bool letterhead = false;
};

// The choice for the window's controls; nullopt with *refusal when the margin is refused.
std::optional<Choice> choice(const Kind &kind, int option, bool letterhead,
                             const QString &marginText, QString *refusal);

// Writes the pair of companyId's row in one update (only the margin when the layout stays);
// false with *error when nothing was written (no such company included).
bool save(Connection &connection, const Kind &kind, int companyId, const Choice &choice,
          QString *error = nullptr);

// The session after the save: the type member takes the stored layout value (when one was
// chosen), the margin member the margin only on letterhead.
Session applied(const Session &session, const Kind &kind, const Choice &choice);

} // namespace PrintSettings
} // namespace meridex
