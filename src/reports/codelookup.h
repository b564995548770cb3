#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

namespace meridex {

class CodeEntry;
class Connection;
class PickList;

// The code look-up of the report windows and the follow-up diary: a code box, the read-only name
// box beside it and a floating pick list that opens under the code box and narrows as the
// operator types (CodeEntry says how the keys, the focus and the list behave). One widget in
// two forms:
// - Party: an account code of at most 8 digits; the list offers the customers and suppliers
//   ("code  name"), a typed code of any account of the chart is taken;
// - Item: an item code of at most 25 characters; the list offers the items outside the category
//   'Service' ("code  (name)"), or only the services (ServiceItem); a typed code of any item of
//   the catalogue is taken.
// Typed codes are looked up in the main window's cached lists (Parent::AccListRst,
// InvListRst) as whole codes, never as patterns: the name box shows the party's or item's name
// and is empty exactly when the code box holds no known code, and a code box left holding an
// unknown code is emptied (while the list is loaded).
//
// A window reads code(), the validated code, never the pick list's current entry: after an
// edit the list may still stand on another row.
class CodeLookup : public QObject
{
    Q_OBJECT

public:
    enum class Form { Party, Item, ServiceItem };

    // The boxes on window: the code box at left, top (codeWidth × 315 twips), the name box
    // nameWidth wide, 60 twips right of it; the list listWidth × listHeight under the code box,
    // its left edge at listLeft (-1: the code box's).
    CodeLookup(QWidget *window, Form form, int left, int top, int codeWidth, int nameWidth,
               int listWidth = 6480, int listHeight = 3000, int listLeft = -1);

    QLineEdit *codeBox() const { return mCode; }
    QLineEdit *nameBox() const { return mName; }
    PickList *list() const { return mList; }
    Form form() const { return mForm; }

    // The code the name box names: the party's account code (a number) or the item's code as
    // the catalogue holds it (letter case included); null while no known code is in the box.
    QVariant code() const;
    // Enables or disables the code and name boxes together.
    void setEnabled(bool enabled);

    // The name and stored code of the item whose whole code is text (letter case ignored),
    // among every item of the catalogue; empty when there is none. loaded is false while the
    // cached item list is not loaded.
    static QString itemName(const QString &text, QString *storedCode = nullptr,
                            bool *loaded = nullptr);

private:
    void follow(const QString &text);

    QWidget *mWindow;
    Form mForm;
    QLineEdit *mCode;
    QLineEdit *mName;
    PickList *mList;
    CodeEntry *mEntry = nullptr;
    QVariant mKnown; // the code the name box names
};

} // namespace meridex
