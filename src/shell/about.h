#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace meridex {

// The product's information box: its picture, and a button that writes a compacted back-up
// copy of the data file to a file the operator chooses.
class About : public QDialog
{
    Q_OBJECT

public:
    About();

    // The information picture, 601 x 401 pixels: the product's name and logo.
    static QPixmap informationPicture();

    QLabel *Picture1 = nullptr;
    QPushButton *BackUpBttn = nullptr;

    // Asks where to write the back-up, proposing the given path; an empty answer cancels.
    // A file-save dialog unless replaced (tests answer it themselves).
    std::function<QString(const QString &proposed)> chooseBackUpFile;

    void BackUpBttn_Click();
};

} // namespace meridex
