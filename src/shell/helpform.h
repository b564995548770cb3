#pragma once

#include "platform/db/recordset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextEdit;

namespace meridex {

// Shows one help topic of HelpIndex, the one whose ID is Parent::HelpID when the window loads:
// its heading and its formatted body. Reads only.
class HelpForm : public QDialog
{
    Q_OBJECT

public:
    HelpForm();
    ~HelpForm() override;

    QLabel *Label1 = nullptr;          // the heading
    QTextEdit *RichTextBox1 = nullptr; // the body, as stored (rich text)
    QLineEdit *EmpID = nullptr;        // hidden: the topic's ID

private:
    RecordSet mTopic;
};

} // namespace meridex
