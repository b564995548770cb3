#pragma once

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace meridex {

// The controls that the master editors name alike, by panel, so that a window carries them as
// public members under the system's names by deriving from the panels it has. A control that a
// window does not have stays null.

// The commands of a window's only or top panel.
struct EditButtons
{
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;
};

// The top panel of a two- or three-level editor: its frame and list, its code box (hidden in
// the regions editor) and name box.
struct Level1Controls : EditButtons
{
    QGroupBox *L1Frame = nullptr;
    QListWidget *L1List = nullptr;
    QLineEdit *CatCode = nullptr;
    QLineEdit *CatCodeTxt = nullptr;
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
};

} // namespace meridex
