#pragma once

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace meridex {

// The controls that the master editors name alike, by panel, so that a window carries them as
// public members under the system's names by deriving from the panels it has. A control that a
// window does not have stays null.

// The frame, list and commands of one panel as a window builds it, before it takes them under
// their names.
struct PanelWidgets
{
    QGroupBox *frame = nullptr;
    QListWidget *list = nullptr;
    QPushButton *add = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *del = nullptr;
};

// Puts a panel's frame, list and commands into the named members of a window.
inline void takePanel(const PanelWidgets &panel, QGroupBox *&frame, QListWidget *&list,
                      QPushButton *&add, QPushButton *&save, QPushButton *&cancel,
                      QPushButton *&del)
{
    frame = panel.frame;
    list = panel.list;
    add = panel.add;
    save = panel.save;
    cancel = panel.cancel;
    del = panel.del;
}

// The commands of a window's only or top panel.
struct EditButtons
{
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;

    // The commands alone (a panel whose list the window names itself).
    void takeButtons(const PanelWidgets &panel)
    {
        QGroupBox *frame = nullptr;
        QListWidget *list = nullptr;
        takePanel(panel, frame, list, AddBttn, SaveBttn, CancelBttn, DelBttn);
    }
};

// The top panel of a two- or three-level editor: its frame and list, its code box (hidden in
// the regions editor) and name box.
struct Level1Controls : EditButtons
{
    QGroupBox *L1Frame = nullptr;
    QListWidget *L1List = nullptr;
    QLineEdit *CatCode = nullptr;
    QLineEdit *CatCodeTxt = nullptr;

    void takeLevel1(const PanelWidgets &panel)
    {
        takePanel(panel, L1Frame, L1List, AddBttn, SaveBttn, CancelBttn, DelBttn);
    }
};

// The middle (or, in two-level editors, the upper) panel.
struct Level2Controls
{
    QGroupBox *L2Frame = nullptr;
    QListWidget *L2List = nullptr;
    QLineEdit *SubCatCode = nullptr;
    QLineEdit *SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr;
    QPushButton *SaveBttn2 = nullptr;
    QPushButton *CancelBttn2 = nullptr;
    QPushButton *DelBttn2 = nullptr;

    void takeLevel2(const PanelWidgets &panel)
    {
        takePanel(panel, L2Frame, L2List, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2);
    }
};

// The entry panel of the account, item and services editors.
struct Level3Controls
{
    QGroupBox *L3Frame = nullptr;
    QListWidget *L3List = nullptr;
    QPushButton *AddBttn3 = nullptr;
    QPushButton *SaveBttn3 = nullptr;
    QPushButton *CancelBttn3 = nullptr;
    QPushButton *DelBttn3 = nullptr;

    void takeLevel3(const PanelWidgets &panel)
    {
        takePanel(panel, L3Frame, L3List, AddBttn3, SaveBttn3, CancelBttn3, DelBttn3);
    }
};

} // namespace meridex
