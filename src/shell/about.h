#pragma once

#include <QDialog>

class QLabel;

namespace meridex {

// The product's information box: its picture and nothing else; the operator closes it with the
// window's close box. (Back-up copies are the companion program's, which the main window
// starts.)
class About : public QDialog
{
    Q_OBJECT

public:
    About();

    // The information picture, 601 x 401 pixels: the product's name and logo.
    static QPixmap informationPicture();

    QLabel *Picture1 = nullptr;
};

} // namespace meridex
