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
class RecordSet;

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
// unknown code is emptied (while the list is loaded). While the cached list holds no rows the
// look-up cannot tell: the name box stays empty, code() is null and answer() says NotRead.
//
// A window reads code(), the code box's text looked up as it stands, never the pick list's
// current entry: after an edit the list may still stand on another row.
class CodeLookup : public QObject
{
    Q_OBJECT

public:
    enum class Form { Party, Item, ServiceItem };

    // The boxes on window: the code box at left, top (codeWidth × 315 twips), the name box
    // nameWidth wide, 60 twips right of it; the list listWidth × listHeight under the code box,
    // its left edge at listLeft (-1: the code box's), its top at listTop (-1: just under the
    // code box).
    CodeLookup(QWidget *window, Form form, int left, int top, int codeWidth, int nameWidth,
               int listWidth = 6480, int listHeight = 3000, int listLeft = -1, int listTop = -1);

    QLineEdit *codeBox() const { return mCode; }
    QLineEdit *nameBox() const { return mName; }
    PickList *list() const { return mList; }
    Form form() const { return mForm; }

    // What the cached list says of the code box's text now: a known code, none (an empty box
    // too), or nothing yet (the list holds no rows).
    enum class Answer { Known, Unknown, NotRead };
    Answer answer() const;
    // The code the box holds: the party's account code (a number) or the item's code as the
    // catalogue holds it (letter case included); null unless answer() is Known.
    QVariant code() const;
    // The account the party box names (its row of the cached list); closed unless Known.
    RecordSet account() const;
    // What a window says when it would use the look-up while answer() is NotRead.
    QString notReadText() const;
    // Looks the code box's text up again, as a change of it does, when the list could not
    // answer it before (a list read since names it now).
    void refresh();
    // Enables or disables the code and name boxes together.
    void setEnabled(bool enabled);

    // The name and stored code of the item whose whole code is text (letter case ignored),
    // among every item of the catalogue; empty when there is none. loaded is false while the
    // cached item list is not loaded.
    static QString itemName(const QString &text, QString *storedCode = nullptr,
                            bool *loaded = nullptr);

Q_SIGNALS:
    // After every change of the code box's text, once the name box shows what answer says.
    void followed(CodeLookup::Answer answer);

private:
    // What the cached list says of text, with the name and the code it names when Known.
    Answer lookUp(const QString &text, QString *name, QVariant *code) const;
    // What the list said of the code box's text when it last changed; looked up again only while
    // the list could not answer (a scan of the list at every Display would cost more than the
    // report's own page).
    struct Found
    {
        QString text;
        Answer answer = Answer::Unknown;
        QString name;
        QVariant code;
    };
    const Found &current() const;
    void follow(const QString &text);

    QWidget *mWindow;
    Form mForm;
    QLineEdit *mCode;
    QLineEdit *mName;
    PickList *mList;
    CodeEntry *mEntry = nullptr;
    mutable Found mFound;
};

} // namespace meridex
