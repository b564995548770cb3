#include "documents/common/tradingwindowparts.h"

#include "domain/formats.h"
#include "platform/db/sqltext.h"
#include "platform/ui/geometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace meridex::TradingWindowParts {

QLabel *caption(QWidget *window, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, window);
    placeTwips(label, left, top, width, 285);
    return label;
}

QLineEdit *box(QWidget *window, int left, int top, int width, int maxLength)
{
    auto *edit = new QLineEdit(window);
    edit->setMaxLength(maxLength);
    placeTwips(edit, left, top, width, 315);
    return edit;
}

QLineEdit *lockedBox(QWidget *window, int left, int top, int width, bool shown)
{
    QLineEdit *edit = box(window, left, top, width);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setVisible(shown);
    return edit;
}

std::optional<double> numberIn(const QString &text)
{
    bool ok = false;
    const double value = Formats::parseNumber(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

PickList::Source accountSource(const QList<int> &level1Ids)
{
    QStringList conditions;
    for (int id : level1Ids)
        conditions.append(QStringLiteral("Level1ID = %1").arg(id));
    const QString select = QStringLiteral("SELECT AccCode, AccName, (AccCode || '  ' || AccName) "
                                          "AS Account FROM AccLevel3 WHERE (")
        + conditions.join(QStringLiteral(" OR ")) + u')';
    PickList::Source source;
    source.fullSql = select + QStringLiteral(" ORDER BY AccCode");
    source.filterSql = select + QStringLiteral(" AND (AccCode || '  ' || AccName) LIKE ? ")
        + likeEscapeClause() + QStringLiteral(" ORDER BY AccCode");
    source.keyField = QStringLiteral("AccCode");
    source.textField = QStringLiteral("Account");
    return source;
}

} // namespace meridex::TradingWindowParts
