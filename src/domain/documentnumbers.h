#pragma once

#include <QtGlobal>

namespace meridex {

class Connection;

// Which documents share one number series.
enum class NumberSeries {
    CompanyYear, // one series per kind, company and financial year (nearly every kind)
    AllYears,    // one series per kind over all years and companies (bills of material, events)
};

// The number a new document of the kind proposes: the highest stored number of its series plus
// 1, or 1 for the first. Numbers freed by deletions are not reused unless they were the highest.
qint64 nextDocumentNumber(Connection &connection, int tranType, int companyId, int fyId,
                          NumberSeries series = NumberSeries::CompanyYear);

// Whether a document of the series already carries docNo.
bool documentNumberUsed(Connection &connection, int tranType, qint64 docNo, int companyId,
                        int fyId, NumberSeries series = NumberSeries::CompanyYear);

} // namespace meridex
