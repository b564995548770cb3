#pragma once

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace meridex {

// A modal master editor with a group panel (L2...) over an entry panel (L3...), each with Add,
// Save, Cancel and Delete: the account editors and the item and services editors. It holds the
// controls they name alike; each editor builds them. Esc never closes the window (the entry
// panel's keys cancel with it).
class MasterEditor : public QDialog
{
    Q_OBJECT

public:
    ~MasterEditor() override;

    QLabel *SCFrame = nullptr; // the hint of the entry panel's keys

    // Group panel
    QGroupBox *L2Frame = nullptr;
    QListWidget *L2List = nullptr;
    QLineEdit *SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr;
    QPushButton *SaveBttn2 = nullptr;
    QPushButton *CancelBttn2 = nullptr;
    QPushButton *DelBttn2 = nullptr;

    // Entry panel
    QGroupBox *L3Frame = nullptr;
    QListWidget *L3List = nullptr;
    QPushButton *AddBttn3 = nullptr;
    QPushButton *SaveBttn3 = nullptr;
    QPushButton *CancelBttn3 = nullptr;
    QPushButton *DelBttn3 = nullptr;

    // The print buttons of the panels, by element; see each editor.
    QList<QPushButton *> PrintBttn;

protected:
    explicit MasterEditor(QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace meridex
