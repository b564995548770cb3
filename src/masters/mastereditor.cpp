#include "masters/mastereditor.h"

#include <QKeyEvent>

namespace meridex {

MasterEditor::MasterEditor(QWidget *parent)
    : QDialog(parent)
{
}

MasterEditor::~MasterEditor() = default;

void MasterEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Esc cancels an entry; it never closes the window
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace meridex
