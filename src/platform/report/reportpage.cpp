/*
 * Answers queries about a laid-out page by scanning its items in drawing order; the pointers it
 * returns lead into items and hold only until that list changes.
 */
#include "reportpage.h"

namespace meridex {

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const PageItem &item : items) {
        if (item.kind == PageItem::Kind::Text)
            result.append(item.text);
    }
    return result;
}

const PageItem *ReportPage::find(const QString &name) const
{
    const QList<const PageItem *> all = findAll(name);
    return all.isEmpty() ? nullptr : all.first();
}

QList<const PageItem *> ReportPage::findAll(const QString &name) const
{
    QList<const PageItem *> result;
    for (const PageItem &item : items) {
        // Without the first test, an empty name would match each nameless item.
        if (!item.name.isEmpty() && item.name.compare(name, Qt::CaseInsensitive) == 0)
            result.append(&item);
    }
    return result;
}

} // namespace meridex
