#pragma once

#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

// What the administration and settings windows share: a modal dialog with a bold title, boxes
// that select their whole text when they get the focus, "Save" and "Cancel", and the question
// "Do you want to save the changes?" when it is closed (Esc, the title bar) with an edit not
// stored. "Cancel" drops the edit without asking.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(const QString &caption, const QString &title);

    QLabel *Title = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;

protected:
    // Whether the window shows an edit that is not stored.
    virtual bool edited() const = 0;
    // Stores the edit as "Save" does; false when it was refused or failed (the window stays).
    virtual bool saveEdit() = 0;

    // The grid the window places its controls in, under the title; the buttons go under it.
    QGridLayout *body() const { return mBody; }
    // A box that selects its whole text when it gets the focus.
    void selectsAllOnFocus(QLineEdit *box);

    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mayClose();

    QGridLayout *mBody = nullptr;
    bool mClosing = false;
};

} // namespace meridex
