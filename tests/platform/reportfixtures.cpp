/*
 * Builds an in-memory chart of accounts and defines the report that prints it. The data is a tree
 * of small tables: a row of a table carries the table below it as a chapter, set by row index and
 * chapter name. The report names the same chapters as its groups and detail member, and the same
 * fields in its bands, so a name changed on one side must be changed on the other.
 */
#include "reportfixtures.h"

#include "platform/report/report.h"

namespace meridex {

QSharedPointer<MemoryReportData> table(const QStringList &fields, const QList<QVariantList> &rows)
{
    auto data = QSharedPointer<MemoryReportData>::create(fields);
    for (const QVariantList &row : rows)
        data->addRow(row);
    return data;
}

QSharedPointer<ReportData> chartOfAccounts()
{
    auto level1 = table({"typeid", "type"}, {{1, "Assets"}, {2, "Liabilities"}});
    // Row order matters below: setChapter takes a row index, so 0 is "Current Assets" and 1 is
    // "Fixed Assets".
    auto assets =
        table({"level2id", "l2accname"}, {{101, "Current Assets"}, {102, "Fixed Assets"}});
    auto liabilities = table({"level2id", "l2accname"}, {{201, "Creditors"}, {202, "Loans"}});
    // With nothing given for Petty Cash, the amounts here add up to 1300.25, and with the building
    // to 11300.25 for all assets.
    auto current =
        table({"acccode", "accname", "amount"}, {{"10100001", "Cash", 1500.25},
                                                 {"10100002", "Bank", -200.0},
                                                 {"10100003", "Petty Cash", QVariant()}});
    auto fixed = table({"acccode", "accname", "amount"}, {{"10200001", "Building", 10000.0}});
    assets->setChapter(0, "Level3", current);
    assets->setChapter(1, "level3", fixed);
    liabilities->setChapter(0, "level3", table({"acccode", "accname", "amount"}, {}));
    level1->setChapter(0, "level2", assets);
    level1->setChapter(1, "level2", liabilities);
    return level1;
}

void defineChartReport(Report &report)
{
    ReportGroup &types = report.addGroup("Level1");
    types.header.height = 300;
    types.header.shading = QColor(0xE0, 0xE0, 0xE0);
    types.header.addField("typeid", {144, 0, 1000, 240}, "typeid");
    types.header.addField("type", {1440, 0, 4000, 240}, "type");
    types.footer.height = 300;
    types.footer.addLabel("TypeLbl", {1440, 0, 2000, 240}, "Type total");
    types.footer.addSum("TypeSum", {6000, 0, 1500, 240}, "amount", Money);
    types.footer.addCount("TypeCount", {8000, 0, 600, 240}, "amount");

    // The reference types is not used after this second addGroup call, so nothing here relies on
    // it staying valid.
    ReportGroup &subTypes = report.addGroup("level2");
    subTypes.header.height = 260;
    subTypes.header.addField("level2id", {144, 0, 1000, 240}, "level2id");
    subTypes.header.addField("l2accname", {1440, 0, 4000, 240}, "l2accname");
    subTypes.footer.height = 260;
    subTypes.footer.addLabel("SubLbl", {1440, 0, 2000, 240}, "Sub total");
    subTypes.footer.addSum("SubSum", {6000, 0, 1500, 240}, "amount", Money);

    report.detailMember = "level3";
    report.detail.height = 240;
    report.detail.addField("acccode", {144, 0, 1200, 240}, "acccode");
    report.detail.addField("accname", {1440, 0, 4000, 240}, "accname");
    report.detail.addField("amount", {6000, 0, 1500, 240}, "amount", Money).alignment =
        Alignment::Right;

    report.reportFooter.height = 300;
    report.reportFooter.addLabel("GrandLbl", {1440, 0, 2000, 240}, "Grand total");
    report.reportFooter.addSum("GrandSum", {6000, 0, 1500, 240}, "amount", Money);
    // No field is given; the count names the group "level2", which has four rows in
    // chartOfAccounts.
    report.reportFooter.addCount("SubTypeCount", {8000, 0, 600, 240}, {}, "level2");
}

} // namespace meridex
