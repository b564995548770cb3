#pragma once

#include "platform/db/recordset.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace meridex {


// The services editor ("Chart of Services"): the service categories (sub-categories of the
// category "Service") and the services of the current one, with typed codes. Shown modally.
// Closing drops unsaved changes and reloads the main window's item list a second later.
class ModifyServices : public QDialog
{
    Q_OBJECT

public:
    explicit ModifyServices(QWidget *parent = nullptr);
    ~ModifyServices() override;

    QLabel *Label1 = nullptr;
    QLabel *SCFrame = nullptr;

    // Service category panel
    QGroupBox *L2Frame = nullptr;
    QListWidget *L2List = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *SubCatCode = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr;
    QPushButton *SaveBttn2 = nullptr;
    QPushButton *CancelBttn2 = nullptr;
    QPushButton *DelBttn2 = nullptr;

    // Service panel
    QGroupBox *L3Frame = nullptr;
    QListWidget *L3List = nullptr;
    QList<QLineEdit *> InvTxt;        // elements 0, 1, 3, 4, 6 and 8; the others are null
    QPlainTextEdit *InvTxt7 = nullptr; // the description (element 7), several lines
    QList<QLabel *> CodeLbl;
    QGroupBox *Tax1Frame = nullptr;
    QList<QRadioButton *> T1;
    QLabel *Tax1Lbl = nullptr;
    QGroupBox *Tax2Frame = nullptr;
    QList<QRadioButton *> T2;
    QLabel *Tax2Lbl = nullptr;
    QCheckBox *StatusOpt = nullptr;
    QCheckBox *Rt1Opt = nullptr;
    QCheckBox *Rt2Opt = nullptr;
    QCheckBox *VM = nullptr;
    QPushButton *AddBttn3 = nullptr;
    QPushButton *SaveBttn3 = nullptr;
    QPushButton *CancelBttn3 = nullptr;
    QPushButton *DelBttn3 = nullptr;

    // "Rate List": element 3 every service category, element 5 the current one; the other
    // elements are null.
    QList<QPushButton *> PrintBttn;

    // The hierarchical rows of the rate list being shown; closed and released when it ends.
    RecordSet CSRst;
    RecordSet SubCatRst;
    RecordSet InvRst;

    void addCategory();
    void saveCategory();
    void cancelCategory();
    void deleteCategory();
    void addService();
    void saveService();
    void cancelService();
    void deleteService();
    void print(int element);

    bool categoryAdding() const { return mAdding[0]; }
    bool serviceAdding() const { return mAdding[1]; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildCategoryPanel();
    void buildServicePanel();
    void subCatCodeChanged();
    void EnableLevel3Frame();
    void showCategory();
    void showService();
    void showTaxLabels();
    void endCategoryEdit();
    void endServiceEdit();
    void unload();

    bool mAdding[2] = {false, false};
    bool mUnloaded = false;
};

} // namespace meridex
