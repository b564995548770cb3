#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class LineGrid;
class PickList;

namespace BillOfMaterial {
struct Values;
}

// The bill-of-material window (`BillofMaterial`, "Bill of Materials", kind 95): the combination
// number, the main product and the by-product or scrap with their batch quantities, units and
// cost shares, the component grid (ItemGrid: the quantity a batch uses and the item's average
// cost as the catalogue holds it now, no batch and no tax), the cost of materials, the estimated
// labour and factory overheads, the total cost and its words, and the remarks. The year's average
// costs are recomputed when it opens. Bills are numbered and browsed over every company and
// year; the date, employee, posted and cancelled boxes of the document window are not shown (a
// bill is stored unposted and cancelled, dated the day of its save). Checks, saves and deletes
// through BillOfMaterial's core entry; a save starts a new bill and prints nothing.
class BillofMaterial : public DocumentWindow
{
    Q_OBJECT

public:
    explicit BillofMaterial(QWidget *parent = nullptr);
    ~BillofMaterial() override;

    using enum ItemGrid::Column;

    // ---- Controls (the common ones are DocumentWindow's) ----
    QLabel *Label2 = nullptr;     // the heading
    QLineEdit *ICode = nullptr;   // "Main Product": item code
    QLineEdit *IName = nullptr;   // its name, from the catalogue
    QLineEdit *QtyBox = nullptr;  // quantity one batch yields
    QLineEdit *UnitBox = nullptr; // its unit
    QLineEdit *CostRt1 = nullptr; // its share of the cost, percent
    QLineEdit *ICode2 = nullptr;  // "By-Product / Scrap": item code
    QLineEdit *IName2 = nullptr;
    QLineEdit *QtyBox2 = nullptr;
    QLineEdit *UnitBox2 = nullptr;
    QLineEdit *CostRt2 = nullptr;
    QLineEdit *TExc = nullptr;       // "Total Cost of Materials "
    QLineEdit *Labour = nullptr;     // "Estimated Labour Cost "
    QLineEdit *FOH = nullptr;        // "Estimated Factory Overheads"
    QLineEdit *TotalCost = nullptr;  // "Total Cost "
    QLabel *AmtWords = nullptr;      // the currency name, the total cost in words and " only."
    QPushButton *CI = nullptr;       // "New Item"
    PickList *ProductList = nullptr; // the pick list of the two product boxes
    ItemGrid *Items = nullptr;
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *ItemCodeList = nullptr; // the grid's item pick list

    // The bill on screen as plain values.
    BillOfMaterial::Values values() const;

protected:
    void DocumentTotals() override;
    void clearKindHeader() override;
    void afterNewDocument() override;
    void fillKindHeader(const QSqlRecord &header) override;
    QWidget *firstHeaderField() const override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildGrid();
    void buildTotals();
    void buildButtons();
    // Shows the name of the item whose whole code the box holds (none for another text).
    void productChanged(QLineEdit *code, QLineEdit *name);
    void newItem();
};

} // namespace meridex
