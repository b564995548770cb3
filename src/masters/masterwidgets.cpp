#include "masters/masterwidgets.h"

#include "platform/db/recordset.h"
#include "platform/ui/messages.h"

#include <QLabel>
#include <QPushButton>

namespace meridex::MasterWidgets {

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("HeadingLbl"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    return label;
}

bool refused(QWidget *window, const CheckResult &check)
{
    if (!check)
        return false;
    Messages::inform(window, check->text, check->title);
    if (!check->focus.isEmpty()) {
        if (auto *control = window->findChild<QWidget *>(check->focus); control && control->isVisibleTo(window))
            control->setFocus();
    }
    return true;
}

bool confirmDelete(QWidget *window, RecordSet &rows, const QString &question)
{
    if (!Messages::askYesNo(window, question, QStringLiteral("Delete Confirmation"), Messages::Icon::None))
        return false;
    QString error;
    if (!rows.deleteCurrent(&error)) {
        Messages::critical(window, error, QStringLiteral("Cannot Delete"));
        return false;
    }
    if (!rows.requery(&error))
        Messages::critical(window, error, window->windowTitle());
    rows.moveFirst();
    return true;
}

} // namespace meridex::MasterWidgets
