/*
 * Lets the user find a stored document in a paged grid and open it in a document window. A
 * SearchDescriptor, which the SearchParts helpers can put together, supplies the columns, joins
 * and search fields. find turns the chosen field and value into a Criterion; query adds the
 * signed-in company and year, counts the matches and hands SQL and count to the paged model. A
 * model reset selects the first row, whose key goes into the hidden TranNo box, and openCurrent
 * passes that key on through the shared Parent object. mQuery and mListed remember the last
 * listing so that a header click can sort it again.
 */
#include "documents/common/documentsearch.h"
#include "base/clock.h"

#include "base/formats.h"
#include "documents/common/documentqueries.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/documenthandover.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

// Places a caption and its read-only box as one pair. The box starts 1320 twips right of the
// caption, so a left of 120 puts it at 1440; the caption sits 30 twips lower to line up with the
// text in the box.
QLineEdit *auditBox(QWidget *window, const QString &caption, int left, int top, int width)
{
    auto *label = new QLabel(caption, window);
    placeTwips(label, left, top + 30, 1300, 285);
    auto *box = new QLineEdit(window);
    box->setReadOnly(true);
    placeTwips(box, left + 1320, top, width, 315);
    return box;
}

// A yes/no column shown as a word when set and blank otherwise.
GridColumn markColumn(const QString &caption, const QString &field, const QString &word,
                      int widthTwips)
{
    // The lambda holds its own copy of word, as it is called long after this function has
    // returned. A NULL converts to 0 and shows as blank.
    return {caption,
            field,
            {},
            [word](const QVariant &value) { return value.toInt() != 0 ? word : QString(); },
            Qt::AlignCenter,
            widthTwips};
}

} // namespace

QString SearchDescriptor::auditColumns()
{
    return DocumentSearchQuery::auditColumns();
}

QString SearchDescriptor::standardJoins()
{
    return DocumentSearchQuery::standardJoins();
}

GridColumn SearchDescriptor::postedColumn(const QString &caption, int widthTwips)
{
    return markColumn(caption, QStringLiteral("Posted"), QStringLiteral("Posted"), widthTwips);
}

GridColumn SearchDescriptor::statusColumn(const QString &caption, int widthTwips)
{
    return markColumn(caption, QStringLiteral("Cancel"), QStringLiteral("Cancelled"), widthTwips);
}

namespace SearchParts {

// Each piece ends in a comma and a blank, so the audit columns can follow directly, even when
// columns is empty.
QString select(const QStringList &columns, bool withDate)
{
    QString list = QStringLiteral("Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, ");
    if (withDate)
        list += QStringLiteral("Transactions.TranDate AS TranDate, ");
    for (const QString &column : columns) {
        // The test looks for AS in capitals with a blank on both sides. D1 becomes Transactions.D1
        // AS D1, while an entry that already names its result is taken unchanged. An expression
        // written with a small "as" would wrongly get the prefix, so descriptors must use
        // capitals.
        if (column.contains(QLatin1String(" AS ")))
            list += column;
        else
            list += QStringLiteral("Transactions.") + column + QStringLiteral(" AS ") + column;
        list += QStringLiteral(", ");
    }
    return list + SearchDescriptor::auditColumns();
}

// Leaves the grid columns empty and the series, hint and sort columns at their defaults. A kind
// that needs others sets them on the returned descriptor.
SearchDescriptor dated(int kind, const QString &heading, int viewRight, const QStringList &columns,
                       const QString &moreJoins)
{
    SearchDescriptor d;
    d.kind = kind;
    d.heading = heading;
    d.caption = QStringLiteral("Find ") + heading;
    d.viewRight = viewRight;
    d.selectList = select(columns);
    // moreJoins is appended without a separator, so it must begin with a blank.
    d.joins = SearchDescriptor::standardJoins() + moreJoins;
    d.fields = {numberField(), dateField()};
    return d;
}

SearchField numberField(const QString &refusal)
{
    return {QStringLiteral("Serial No."), SearchField::Kind::Number,
            QStringLiteral("Transactions.DocNo"), refusal};
}

SearchField dateField()
{
    return {QStringLiteral("Date"),
            SearchField::Kind::Date,
            QStringLiteral("Transactions.TranDate"),
            {}};
}

// The column is given without its table, since the prefix is added here; a name already qualified
// would end up with two.
SearchField containsField(const QString &entry, const QString &column, const QString &what)
{
    return {entry, SearchField::Kind::Contains, QStringLiteral("Transactions.") + column,
            QStringLiteral("Give ") + what + QStringLiteral(" to find.")};
}

SearchField amountField(const QString &refusal)
{
    return {QStringLiteral("Amount"), SearchField::Kind::Amount,
            QStringLiteral("Transactions.TrAmount"), refusal};
}

// The field is the name given in the select list, not the qualified column; the same holds for the
// other column helpers below.
GridColumn numberColumn(int widthTwips, const QString &caption)
{
    return {caption, QStringLiteral("DocNo"), {}, {}, Qt::AlignCenter, widthTwips};
}

GridColumn dateColumn(const QString &caption, int widthTwips)
{
    return {
        caption,   QStringLiteral("TranDate"), QStringLiteral("dd-MM-yyyy"), {}, Qt::AlignCenter,
        widthTwips};
}

GridColumn textColumn(const QString &caption, const QString &field, int widthTwips)
{
    return {caption, field, {}, {}, Qt::AlignLeft | Qt::AlignVCenter, widthTwips};
}

GridColumn centredColumn(const QString &caption, const QString &field, int widthTwips)
{
    return {caption, field, {}, {}, Qt::AlignCenter, widthTwips};
}

// The format has two parts, one for positive and one for negative amounts: 12.5 shows as 12.50 and
// -12.5 as (12.50).
GridColumn amountColumn(const QString &caption, int widthTwips)
{
    return {caption, QStringLiteral("TrAmount"),        QStringLiteral("0.00;(0.00)"),
            {},      Qt::AlignRight | Qt::AlignVCenter, widthTwips};
}

} // namespace SearchParts

// The descriptor is copied, so the caller's may go away. The document window is kept as a plain
// pointer that is not owned here, and it must still exist when openCurrent runs.
DocumentSearch::DocumentSearch(const SearchDescriptor &descriptor, DocumentHandOver *documentWindow,
                               QWidget *parent)
    : QDialog(parent), mDescriptor(descriptor), mDocumentWindow(documentWindow)
{
    setWindowTitle(descriptor.caption);
    resize(sizeFromTwips(10200, 7200));

    auto *heading = new QLabel(descriptor.heading, this);
    heading->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(heading, 120, 90, 6000, 360);

    mFindLabel = new QLabel(QStringLiteral("Find"), this);
    placeTwips(mFindLabel, 120, 600, 500, 285);
    ColList = new QComboBox(this);
    // Entries are added in the order of the descriptor's fields, because find and fieldChosen use
    // the list's index to look the field up.
    for (const SearchField &field : descriptor.fields)
        ColList->addItem(field.entry);
    placeTwips(ColList, 660, 570, 2400, 315);

    mValueLabel = new QLabel(QStringLiteral("Value"), this);
    placeTwips(mValueLabel, 3240, 600, 600, 285);
    ValueBox = new QLineEdit(this);
    ValueBox->setMaxLength(250);
    placeTwips(ValueBox, 3840, 570, 3000, 315);
    // Shares its position with ValueBox; fieldChosen shows one of the two at a time.
    TrDate = new QDateEdit(this);
    TrDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    acceptTypedDates(TrDate);
    TrDate->setCalendarPopup(true);
    TrDate->setDateRange(Clock::earliestDate(), Clock::latestDate());
    placeTwips(TrDate, 3840, 570, 1800, 315);

    FindBttn = new QPushButton(QStringLiteral("FInd"), this);
    placeTwips(FindBttn, 7020, 540, 1000, 375);
    RefBttn = new QPushButton(QStringLiteral("Refresh"), this);
    placeTwips(RefBttn, 8100, 540, 1000, 375);

    TranRst = new PagedQueryModel(descriptor.columns, this);
    TranGrid = new QTableView(this);
    TranGrid->setModel(TranRst);
    TranGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TranGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TranGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    placeTwips(TranGrid, 120, 1080, 9960, 4800);
    for (int column = 0; column < descriptor.columns.size(); ++column)
        TranGrid->setColumnWidth(column, twipsToPixels(descriptor.columns[column].widthTwips));
    onEnterKey(TranGrid, [this] { openCurrent(); }); // as a double click does

    Label3 = new QLabel(descriptor.hint.isEmpty()
                            ? QStringLiteral("Click on column header to sort by serial or date.")
                            : descriptor.hint,
                        this);
    placeTwips(Label3, 120, 5940, 6000, 285);
    TranNo = new QLineEdit(this);
    TranNo->hide();
    ChqBank = auditBox(this, QStringLiteral("Added By User"), 120, 6300, 2200);
    Text2 = auditBox(this, QStringLiteral("On "), 3700, 6300, 2200);
    Text1 = auditBox(this, QStringLiteral("Edited By User"), 120, 6700, 2200);
    Text3 = auditBox(this, QStringLiteral("On "), 3700, 6700, 2200);

    connect(ColList, &QComboBox::currentIndexChanged, this, &DocumentSearch::fieldChosen);
    connect(FindBttn, &QPushButton::clicked, this, &DocumentSearch::find);
    connect(RefBttn, &QPushButton::clicked, this, &DocumentSearch::refresh);
    connect(TranGrid, &QTableView::doubleClicked, this, &DocumentSearch::openCurrent);
    // Sorts the present list again without a new count, as sorting does not change the number of
    // rows. The work is done on a copy, so mQuery keeps its own order and the next search starts
    // from number order again. The key is appended to settle ties, giving for instance DocNo ASC,
    // TranNo. Columns without an entry in sortColumns do nothing, and neither does a click after a
    // failed listing, when mQuery holds a query whose count failed.
    connect(TranGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!mDescriptor.sortColumns.contains(column) || !mListed)
            return;
        ReportQuery sorted = mQuery;
        sorted.orderBy = mDescriptor.sortColumns.value(column) + QStringLiteral(", TranNo");
        TranRst->setQuery(SignedIn::connection(), sorted, TranRst->rowCount());
    });
    // Must come after setModel, which gives the grid a new selection model; a connection made
    // earlier would hang on the old one.
    connect(TranGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DocumentSearch::currentRowChanged);
    // Connected after setModel, so the grid has dealt with the reset before the first row is made
    // current. The direct call at the end is needed for an empty list, where no row becomes
    // current and the boxes would otherwise keep the details of the previous document.
    connect(TranRst, &QAbstractItemModel::modelReset, this, [this] {
        if (TranRst->rowCount() > 0)
            TranGrid->setCurrentIndex(TranRst->index(0, 0));
        currentRowChanged();
    });

    // Runs after the connections are made, so that the first listing already fills the audit
    // boxes.
    refresh();
    ColList->setCurrentIndex(0);
    // Called directly because the list is already at index 0 once it has entries, so setting it
    // again sends no signal.
    fieldChosen(0);
    const QDate today = Clock::today();
    // Offers today when it falls in the signed-in financial year, both ends included, and
    // otherwise the first day of that year, since documents of other years are not listed for most
    // kinds.
    TrDate->setDate(today >= SignedIn::session().FYStart && today <= SignedIn::session().FYEnd
                        ? today
                        : SignedIn::session().FYStart);
}

DocumentSearch::~DocumentSearch() = default;

// Counts first, because the paged model is given the row count along with the query. A failed
// count empties the grid and clears mListed, which also switches off sorting.
bool DocumentSearch::query(const DocumentSearchQuery::Criterion &criterion)
{
    const Session &session = SignedIn::session();
    const HeaderSet set{mDescriptor.kind, mDescriptor.series, session.CompanyID, session.FYID};
    mQuery = DocumentSearchQuery::query(mDescriptor.selectList, mDescriptor.joins, set, criterion);
    QString error;
    const std::optional<qint64> count =
        DocumentSearchQuery::count(SignedIn::connection(), set, criterion, &error);
    mListed = count.has_value();
    if (!mListed) {
        TranRst->clear();
        Messages::critical(this, QStringLiteral("The documents could not be listed.\n") + error,
                           QStringLiteral("Cannot Find"));
        return false;
    }
    TranRst->setQuery(SignedIn::connection(), mQuery, *count);
    return true;
}

// For use by a derived window, after the constructor has built the controls and their connections.
void DocumentSearch::replaceFieldChoice(const std::function<void()> &search)
{
    for (QWidget *choice :
         std::initializer_list<QWidget *>{mFindLabel, ColList, mValueLabel, ValueBox, TrDate}) {
        choice->hide();
        choice->setEnabled(false); // fieldChosen shows no part of it again
    }
    // Without this, a change of the list's index would still reach fieldChosen, which makes
    // ValueBox or TrDate visible again.
    disconnect(ColList, nullptr, this, nullptr);
    // The button would otherwise run both searches on one click, and the later one would replace
    // the list of the first.
    disconnect(FindBttn, &QPushButton::clicked, this, &DocumentSearch::find);
    connect(FindBttn, &QPushButton::clicked, this, search);
}

void DocumentSearch::refresh()
{
    // An empty criterion adds no condition and no value. The result can be ignored, as query has
    // already reported a failure.
    query({});
}

// Leaves the present list as it is and puts the cursor back where the value has to be corrected.
void DocumentSearch::refuseFind(const QString &message)
{
    Messages::inform(this, message, QStringLiteral("Cannot Find"));
    ValueBox->setFocus();
}

void DocumentSearch::find()
{
    const int index = ColList->currentIndex();
    // The index is -1 when the descriptor has no fields, so there is nothing to search by.
    if (index < 0 || index >= mDescriptor.fields.size())
        return;
    const SearchField &field = mDescriptor.fields[index];
    const QString value = ValueBox->text();
    bool numeric = false;
    // Parsed before the kind is known; the result matters to the Number and Amount cases, and the
    // others work from the text or the date picker.
    const double number = Formats::parseNumber(value, &numeric);
    using DocumentSearchQuery::Match;
    switch (field.kind) {
    case SearchField::Kind::Number:
        if (!numeric)
            return refuseFind(field.refusal);
        query(DocumentSearchQuery::criterion(Match::Equal, field.column, number));
        return;
    case SearchField::Kind::Amount:
        if (!numeric)
            return refuseFind(field.refusal);
        query(DocumentSearchQuery::criterion(Match::Amount, field.column, number));
        return;
    case SearchField::Kind::Contains:
        if (value.isEmpty())
            return refuseFind(field.refusal);
        query(DocumentSearchQuery::criterion(Match::Contains, field.column, value));
        return;
    case SearchField::Kind::Text:
        if (value.isEmpty())
            return refuseFind(field.refusal);
        query(DocumentSearchQuery::criterion(Match::Text, field.column, value));
        return;
    // A value that reads as a date is compared in the yyyy-MM-dd form the column holds. Anything
    // else falls through to Pattern, so a year followed by % finds the documents of that year, and
    // an empty value is refused there.
    case SearchField::Kind::DateText: {
        const QDate typed = Formats::parseTypedDate(value);
        if (typed.isValid()) {
            query(DocumentSearchQuery::criterion(Match::Equal, field.column,
                                                 typed.toString(Qt::ISODate)));
            return;
        }
        [[fallthrough]];
    }
    case SearchField::Kind::Pattern:
        if (value.isEmpty())
            return refuseFind(field.refusal);
        query(DocumentSearchQuery::criterion(Match::Pattern, field.column, value));
        return;
    // Needs no refusal, as the picker holds a valid day within its range. The day is bound as
    // yyyy-MM-dd text.
    case SearchField::Kind::Date:
        query(DocumentSearchQuery::criterion(Match::Equal, field.column,
                                             TrDate->date().toString(Qt::ISODate)));
        return;
    }
}

// An index outside the fields, such as -1 for an empty list, counts as not a date and shows the
// text box.
void DocumentSearch::fieldChosen(int index)
{
    const bool date = index >= 0 && index < mDescriptor.fields.size()
                      && mDescriptor.fields[index].kind == SearchField::Kind::Date;
    TrDate->setVisible(date);
    ValueBox->setVisible(!date);
}

void DocumentSearch::currentRowChanged()
{
    const int row = TranGrid->currentIndex().row();
    // With no current row the index gives -1, and every box below is then blanked, which also
    // keeps openCurrent from opening a document that is no longer listed.
    const bool has = row >= 0 && row < TranRst->rowCount();
    auto text = [&](const QString &field) {
        return has ? TranRst->value(row, field).toString() : QString();
    };
    TranNo->setText(text(QStringLiteral("TranNo")));
    ChqBank->setText(text(QStringLiteral("AddedBy")));
    Text2->setText(text(QStringLiteral("TimeAdded")));
    Text1->setText(text(QStringLiteral("EditedBy")));
    Text3->setText(text(QStringLiteral("TimeEdited")));
}

void DocumentSearch::openCurrent()
{
    // Empty when the grid has no current row, so Enter or a double click then does nothing.
    if (TranNo->text().isEmpty())
        return;
    Parent *parent = Parent::instance();
    // A right of 0 skips the check. If the right is missing, the search stays open and nothing has
    // been handed over.
    if (mDescriptor.viewRight && !parent->checkRight(mDescriptor.viewRight))
        return;
    // The key and the flag are set before EditingRecord is called, so both are in place when the
    // document window takes over; the search closes last.
    parent->LedgerRef = TranNo->text().toLongLong();
    parent->LOpen = true;
    mDocumentWindow->EditingRecord();
    accept();
}

} // namespace meridex
