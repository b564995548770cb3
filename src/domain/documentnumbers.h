#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;

// Which documents share one number series.
enum class NumberSeries {
    CompanyYear, // one series per kind, company and financial year (nearly every kind)
    AllYears,    // one series per kind over all years and companies (bills of material, events)
};

// The number a new document of the kind proposes: the highest stored number of its series plus
// 1, or 1 for the first. Numbers freed by deletions are not reused unless they were the highest.
// nullopt when the data file could not be read (*error says why): a failed read never proposes 1.
std::optional<qint64> nextDocumentNumber(const Connection &connection, int tranType, int companyId,
                                         int fyId, NumberSeries series = NumberSeries::CompanyYear,
                                         QString *error = nullptr);

// Whether a document of the series already carries docNo. nullopt when the data file could not
// be read (*error says why): a failed read is never taken for a free number.
std::optional<bool> documentNumberUsed(const Connection &connection, int tranType, qint64 docNo,
                                       int companyId, int fyId,
                                       NumberSeries series = NumberSeries::CompanyYear,
                                       QString *error = nullptr);

} // namespace meridex
