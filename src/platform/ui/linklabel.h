#pragma once

#include <QLabel>

namespace meridex {

// A label that acts as a link: a hand pointer over it, and clicked() when the left button is
// released over it. Control arrays of links tell their members apart by the index given here.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const QString &text, int index = 0, QWidget *parent = nullptr);

    int index() const { return mIndex; }

    // What a click does, as if the operator clicked.
    void click();

Q_SIGNALS:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int mIndex = 0;
};

} // namespace meridex
