#pragma once

#include "datafilefixture.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace meridex {

// A fresh data file with what the opening-balance tests share: a customer, a supplier, two
// stock items and a second location, and helpers that add documents and their rows.
class OpeningsData : public DataFileFixture
{
protected:
    static constexpr int Year = 1; // the starter year
    static constexpr int Company = 1;
    static constexpr qint64 Customer = 12001002;
    static constexpr qint64 Supplier = 21001002;
    static constexpr int MainStore = 1;
    static constexpr int SecondStore = 2;

    void SetUp() override;

    void add(const QString &table, const QStringList &columns, const QVariantList &values);
    // A posted document of the kind; returns its TranNo.
    qint64 document(int kind, int fyid = Year, int company = Company, bool posted = true,
                    bool invLedger = false, const QString &date = QStringLiteral("2026-08-01"));
    void accountLine(qint64 tranNo, qint64 code, const QVariant &debit, const QVariant &credit);
    // The opening document of the starter year and company 1.
    qint64 opening();
    int count(const QString &sql, const QVariantList &params = {});
    // Every row of every document table, as text: what a failed write must leave unchanged.
    QString snapshot();
};

} // namespace meridex
