#pragma once

#include "documents/common/documentqueries.h"
#include "reportframe/filtercheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <functional>
#include <optional>

namespace meridex {

class CodeLookup;
class ReportWindow;

// The filter controls the report windows with ticked filters share.
namespace ReportFilters {

// An editable drop-down list of entries (ListEntry: the bound value and the shown name) whose
// typed text must name one of them; none is chosen at first. Without entries (a list that could
// not be read) it stays empty.
QComboBox *entryList(QWidget *parent, const std::optional<QList<ListEntry>> &entries);
// Fills list with entries afresh, none chosen.
void fill(QComboBox *list, const std::optional<QList<ListEntry>> &entries);

// The period filter: DateFrom, the caption "To" and DateTo on one row from left at top (the
// pickers 1400 twips wide), starting at the signed-in year's default period, in format with a
// calendar and typed dates taken.
struct Period
{
    QDateEdit *from = nullptr;
    QLabel *toLabel = nullptr;
    QDateEdit *to = nullptr;
};
Period addPeriod(ReportWindow *window, int left, int top, const QString &format);

// The ticked filters of a window and their checks, by index (the window's SelectionOpt
// indexes). A filter is an input governed by its check box (or an option button of the
// window's own): usable only while the box is ticked, counted only then (a filter added without
// a box is always on, or, when optional, while its input holds text), and checked by refused().
// What a filter's check fails on:
// - a list (addList): its text names none of its entries (chosenEntry: the entry picked, or
//   the first of a typed name);
// - a look-up (addLookup): it names no code; while its cached list cannot tell, the check says
//   so (CodeLookup::notReadText) whatever the check's own text, and a list read since then
//   names the same code at the next check;
// - an input of the window's own (addOwn): its passes() is false.
// In a report window the filters' parameters are bound to its run; a window of another kind
// (a search) reads value() itself and binds none.
class Boxes : public QObject
{
    Q_OBJECT

public:
    explicit Boxes(QWidget *window);

    // The check box of index, captioned caption, at (left, top), width twips wide.
    QCheckBox *addBox(int index, const QString &caption, int left, int top, int width);
    // The filter of index is governed by option, a check or option button of the window's own.
    void addOption(int index, QAbstractButton *option);
    // An entry list at (left, top), width twips wide, governed by the box of index; a typed text
    // names an entry as match compares. While parameter is not empty, the run's parameter of
    // that name holds the chosen entry's value (null while the box is clear or none is named).
    QComboBox *addList(int index, const std::optional<QList<ListEntry>> &entries,
                       const QString &parameter, int left, int top, int width,
                       Qt::MatchFlags match = Qt::MatchExactly);
    // A look-up governed by the box of index; parameter (when not empty) holds its code.
    void addLookup(int index, CodeLookup *lookup, const QString &parameter);
    // The period pickers governed by the box of index; with bound, the run's "from" and "to"
    // hold their dates while it is ticked (a window that takes its filters at a click reads
    // them itself).
    void addPeriod(int index, const Period &period, bool bound = true);
    // An input of the window's own under index, whose check fails while passes() is false; the
    // focus then goes to input.
    void addOwn(int index, QWidget *input, std::function<bool()> passes);
    // The filter of index, which has no box, may be left empty: it counts only while its input
    // holds text.
    void setOptional(int index);

    // The entries of a list that follows another (the sub regions of a main region), for the
    // value of the entry that list names (null while it names none); nullopt with error when
    // they cannot be read.
    using Following =
        std::function<std::optional<QList<ListEntry>>(const QVariant &value, QString *error)>;
    // The list of index `sub` follows the list of index `main`: it is filled afresh with
    // entries(main's chosen value) at every change of main's text, and the box of `sub` is
    // usable only while the box of `main` is ticked and is cleared with it.
    void chain(int main, int sub, Following entries);

    QAbstractButton *box(int index) const;
    QComboBox *list(int index) const;
    // Whether the filter counts: its box is ticked, or it has none (and, when optional, its
    // input holds text).
    bool ticked(int index) const;
    // What the filter holds now while it counts: the chosen entry's value, the look-up's code;
    // null otherwise.
    QVariant value(int index) const;

    // The checks in their order; the first that fails shows its message (the print text with
    // print) with the focus on its input. True when one refused.
    bool refused(const QList<FilterCheck> &checks, bool print) const;

private:
    struct Filter
    {
        QAbstractButton *box = nullptr;
        bool optional = false;
        QComboBox *list = nullptr;
        Qt::MatchFlags match = Qt::MatchExactly;
        CodeLookup *lookup = nullptr;
        QWidget *input = nullptr;
        std::function<bool()> passes;
    };
    void govern(int index, const QList<QWidget *> &inputs);
    // Binds the run's parameter (when not empty) to value(index); a report window's only.
    void bind(const QString &parameter, int index);

    QWidget *mWindow;
    QMap<int, Filter> mFilters;
};

} // namespace ReportFilters

} // namespace meridex
