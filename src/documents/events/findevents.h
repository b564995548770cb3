#pragma once

#include "documents/common/documentsearch.h"

#include <array>

class QComboBox;
class QDateEdit;

namespace meridex {

namespace ReportFilters {
class Boxes;
}

// The search window of the follow-up diary (Events), opened by its Find button: the events of
// the signed-in company and year (although the diary numbers and browses them over every
// company and year), by date and serial number. "Find" keeps those of the period BalDt (both
// days included, both pickers today at first) and, each when chosen, of the party CustomerList
// names (customers and suppliers, matched by code), of a type containing the EventList's and of
// the EmpList's employee, each the entry picked (a supplier who shares a customer's name is
// still the supplier); a text in one of the three lists that names none of its entries refuses
// the search. "Refresh" lists the whole year again and keeps the choices. Opening an
// event needs right 81.
class FindEvents : public DocumentSearch
{
    Q_OBJECT

public:
    FindEvents(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();

    std::array<QDateEdit *, 2> BalDt{}; // "For Period From", "To"
    QComboBox *CustomerList = nullptr;
    QComboBox *EventList = nullptr;
    QComboBox *EmpList = nullptr;

    // Find: the events of the period and the chosen party, type and employee.
    void findEvents();

private:
    ReportFilters::Boxes *mFilters = nullptr;
};

} // namespace meridex
