/*
 * Lays out the report in twips: a report header, two nested group bands, a detail band and a page
 * footer. One helper places the code and name fields of all three levels, which keeps them aligned
 * down the page. Fields and groups refer to their data by name, so the names here must match those
 * of the record set supplied later.
 */
#include "masters/acclistreport.h"

#include "platform/report/printheading.h"
#include "platform/report/report.h"

namespace meridex::AccListReport {

namespace {

// The three levels share two columns: the code 0.1 inch from the band's left edge, the name
// from 1 inch.
constexpr int CodeLeft = TwipsPerInch / 10;
constexpr int NameLeft = TwipsPerInch;
// At 1440 twips to the inch the code starts at 144 and is 1296 wide, so it ends exactly where the
// name begins.
constexpr int CodeWidth = NameLeft - CodeLeft;

void codeAndName(ReportBand &band, int height, const QString &code, const QString &name, int width,
                 bool bold)
{
    // The fields end at 30 + 240 = 270, which fills the detail band and leaves 30 twips below them
    // in the group bands of 300.
    band.height = height;
    ReportControl &codeField = band.addField(code, QRect(CodeLeft, 30, CodeWidth, 240), code);
    codeField.font.bold = bold;
    ReportControl &nameField =
        band.addField(name, QRect(NameLeft, 30, width - NameLeft, 240), name);
    nameField.font.bold = bold;
}

} // namespace

void define(Report &report, const PrintHeading &heading)
{
    report.title = QStringLiteral("Chart of Accounts");
    const int width = report.page.contentWidth();

    // The title below ends at 420 + 300 = 720, which leaves 60 twips before the first group.
    report.reportHeader.height = 780;
    HeadingStyle company;
    company.name = QRect(0, 0, width, 400);
    company.nameFont.size = 14;
    company.nameFont.bold = true;
    company.alignment = Alignment::Centre;
    addCompanyHeading(report.reportHeader, company, heading);
    ReportControl &title = report.reportHeader.addLabel(
        QStringLiteral("RptLbl"), QRect(0, 420, width, 300), QStringLiteral("Chart of Accounts"));
    title.font.size = 11;
    title.font.bold = true;
    title.alignment = Alignment::Centre;

    report.pageHeader.height = 0;

    ReportGroup &mainTypes = report.addGroup(QStringLiteral("Level1"));
    mainTypes.header.shading = QColor(0xE0, 0xE0, 0xE0);
    mainTypes.header.keepTogether = true;
    codeAndName(mainTypes.header, 300, QStringLiteral("typeid"), QStringLiteral("type"), width,
                true);

    ReportGroup &subTypes = report.addGroup(QStringLiteral("level2"));
    subTypes.header.keepTogether = true;
    codeAndName(subTypes.header, 300, QStringLiteral("level2id"), QStringLiteral("l2accname"),
                width, true);

    report.detailMember = QStringLiteral("level3");
    codeAndName(report.detail, 270, QStringLiteral("acccode"), QStringLiteral("accname"), width,
                false);

    addPageFooter(report.pageFooter, width, heading);
}

} // namespace meridex::AccListReport
