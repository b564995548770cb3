#pragma once

#include "platform/ui/windowregistry.h"

#include <QList>
#include <QString>

namespace meridex {

// The main window's menus as data: eight top-level menu arrays and the three submenu arrays of
// "&Reports". Each entry is told apart by its index within its array.
struct MenuEntry
{
    enum class Action {
        OpenWindow,      // rights check (right, or administrator only), then open window
        Separator,       // caption "-"
        Submenu,         // opens the array named in submenu
        WelcomeScreen,   // guarded by Session::MDXWelcome
        BillOfMaterials, // only while TranType holds kind 95, then as OpenWindow
        BackUp,          // start the back-up program and close without the question
        Exit,            // close with the back-up question
    };

    int index = 0;
    QString caption;
    Action action = Action::OpenWindow;
    int right = 0;        // 0: no numbered right
    QString adminRefusal; // non-empty: administrator only, refused with this text
    QString window;
    WindowKind kind = WindowKind::Child;
    QString submenu; // array name for Action::Submenu
    bool hidden = false;
};

struct MenuArray
{
    QString name;    // e.g. "SalMod"
    QString caption; // e.g. "&Sales"
    bool topLevel = true;
    QList<MenuEntry> entries;
};

// Every array, the top-level ones in menu-bar order followed by the submenus.
const QList<MenuArray> &mainMenus();

} // namespace meridex
