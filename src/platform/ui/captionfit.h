#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace meridex {

// Captions measured as they are drawn: with the widget's own font and the room its style leaves
// for the text (a label's contents, a button's or check box's label area, a grid header
// section less its margins). Text is measured without its trailing blanks, which draw nothing.
//
// The twips layouts were made for a narrow 8-point face; fitCaptions() gives the captions that
// the program's font still does not fit the room they need, so that no caption is clipped.

// A caption that does not fit: the widget (for a grid header, the header view), the caption and
// the part of it that is shown whole.
struct ClippedCaption
{
    QPointer<QWidget> widget;
    QString caption;
    QString shown;
    int section = -1; // the header section, for a grid header
};

// The labels, push buttons, check boxes and radio buttons shown in window (the window itself
// included when it is one), and the sections of the horizontal grid headers in it, whose
// caption shows fewer characters than it has. Header captions are measured in the bold face
// that marks the current column.
QList<ClippedCaption> clippedCaptions(QWidget *window);

// Gives every label, button, check box and radio button of window whose caption does not fit
// the room it needs: it grows into free room beside it (a label in the direction of its
// alignment, a button or box to its right); controls it would then cover on its row move aside
// by as much. Grid header sections are widened the same way. Controls held by a layout are left
// to their layout. Safe to run more than once.
void fitCaptions(QWidget *window);

} // namespace meridex
