#pragma once

#include "documents/common/stockformprint.h"

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;

// The printed notes: the material issue note (`MaterialIssueNote`) and the production note
// (`ProductionNote`), one layout: the company heading, the title, the number, date, reference
// and location, the lines (serial, particulars, quantity and unit, rate, amount), the total of
// the amounts, the amount in words, the remarks and the three signature places.
namespace NotePrintOut {

// The saved note as its window shows it (reference and location).
using Form = StockFormPrint::Form;

std::unique_ptr<Report> MaterialIssueNote(const Form &form);
std::unique_ptr<Report> ProductionNote(const Form &form);
// The form of a note kind (98 or 99); nullptr for any other kind.
std::unique_ptr<Report> formOf(int kind, const Form &form);

} // namespace NotePrintOut
} // namespace meridex
