#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace meridex {

// "Logo Settings" (administrator only): the signed-in company's logo, "mylogo<id>.jpg" in the
// folder the print-outs read it from. "Set New Logo" copies the chosen picture there,
// "Do Not Show Logo" deletes the file; both act at once, and a copy or delete that fails says
// so and leaves the file and the window as they were.
class LogoSetting : public QDialog
{
    Q_OBJECT

public:
    LogoSetting();

    QLabel *LogoImg = nullptr; // the logo, scaled to fit its area
    QLabel *Lbl = nullptr;     // "No Logo"
    QPushButton *NewBttn = nullptr;
    QPushButton *NoLogoBttn = nullptr;

    // The file-open dialog; returns the chosen file, or an empty text when cancelled. Tests
    // replace it.
    std::function<QString(QWidget *)> ChooseFile;
    // The folder of the logo files: the working folder, where the print-outs look.
    QString Folder;

    void NewBttn_Click();
    void NoLogoBttn_Click();

private:
    void showLogo();
};

} // namespace meridex
