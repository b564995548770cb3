#pragma once

#include "masters/mastereditor.h"
#include "masters/panelcontrols.h"
#include "platform/db/recordset.h"

class QDateEdit;
class QLineEdit;
class QListWidget;

namespace meridex {

// "Financial Years" (administrator only): the list of years by abbreviation and the dates of
// the one shown. Add proposes the next number (the highest FYID + 1) and today's date twice;
// Save stores a new year with its six documents, or a stored year's dates with its documents
// re-dated (YearOperations), in one transaction. Changing a date rests the list and Add until
// Save or Cancel; Cancel drops the edit and closes the window.
class FinancialYears : public MasterEditor, public EditButtons
{
    Q_OBJECT

public:
    explicit FinancialYears(QWidget *parent = nullptr);
    ~FinancialYears() override;

    RecordSet FY; // every year, by abbreviation
    QListWidget *FYList = nullptr;
    QDateEdit *FYDate[2] = {};           // 0: "Starting Date", 1: "Ending Date"
    QLineEdit *FYAbbreviation = nullptr; // locked
    QLineEdit *FID = nullptr;            // hidden: the FYID of the year shown

    // Set by Add until the new year is saved or dropped.
    bool AddingYear() const;

private:
    MasterPanel *mPanel = nullptr;
};

} // namespace meridex
