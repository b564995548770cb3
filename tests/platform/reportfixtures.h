#pragma once

#include "platform/report/reportdata.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace meridex {

class Report;

inline const QString Money = QStringLiteral("#,##0.00;(#,##0.00)");

QSharedPointer<MemoryReportData> table(const QStringList &fields, const QList<QVariantList> &rows);

// Main types, their sub types (chapter "level2") and their accounts (chapter "level3"), as the
// account lists and balances print them. "Creditors" has no accounts; "Loans" has no chapter.
QSharedPointer<ReportData> chartOfAccounts();

// A three-level report: main type and sub type groups with sums and counts in their footers.
void defineChartReport(Report &report);

} // namespace meridex
