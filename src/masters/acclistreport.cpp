#include "masters/acclistreport.h"

#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"

namespace meridex::AccListReport {

namespace {

// The three levels share two columns: the code 0.1 inch from the band's left edge, the name
// from 1 inch.
constexpr int CodeLeft = TwipsPerInch / 10;
constexpr int NameLeft = TwipsPerInch;
constexpr int CodeWidth = NameLeft - CodeLeft;

void codeAndName(ReportBand &band, int height, const QString &code, const QString &name, int width, bool bold)
{
    band.height = height;
    ReportControl &codeField = band.addField(code, QRect(CodeLeft, 30, CodeWidth, 240), code);
    codeField.font.bold = bold;
    ReportControl &nameField = band.addField(name, QRect(NameLeft, 30, width - NameLeft, 240), name);
    nameField.font.bold = bold;
}

} // namespace

void define(Report &report)
{
    report.title = QStringLiteral("Chart of Accounts");
    const int width = report.page.contentWidth();

    report.reportHeader.height = 780;
    ReportControl &company = report.reportHeader.addLabel(QStringLiteral("CoName"), QRect(0, 0, width, 400), QString());
    company.font.size = 14;
    company.font.bold = true;
    company.alignment = Alignment::Centre;
    ReportControl &title = report.reportHeader.addLabel(QStringLiteral("RptLbl"), QRect(0, 420, width, 300),
                                                        QStringLiteral("Chart of Accounts"));
    title.font.size = 11;
    title.font.bold = true;
    title.alignment = Alignment::Centre;

    report.pageHeader.height = 0;

    ReportGroup &mainTypes = report.addGroup(QStringLiteral("Level1"));
    mainTypes.header.shading = QColor(0xE0, 0xE0, 0xE0);
    mainTypes.header.keepTogether = true;
    codeAndName(mainTypes.header, 300, QStringLiteral("typeid"), QStringLiteral("type"), width, true);

    ReportGroup &subTypes = report.addGroup(QStringLiteral("level2"));
    subTypes.header.keepTogether = true;
    codeAndName(subTypes.header, 300, QStringLiteral("level2id"), QStringLiteral("l2accname"), width, true);

    report.detailMember = QStringLiteral("level3");
    codeAndName(report.detail, 270, QStringLiteral("acccode"), QStringLiteral("accname"), width, false);

    report.pageFooter.height = 420;
    report.pageFooter.addLine(QStringLiteral("FooterLine"), QRect(0, 60, width, 0));
    report.pageFooter.addLabel(QStringLiteral("DateLbl"), QRect(0, 120, width / 3, 240), QStringLiteral("Date %d"));
    ReportControl &page = report.pageFooter.addLabel(QStringLiteral("PageLbl"), QRect(width / 3, 120, width / 3, 240),
                                                     QStringLiteral("Page  %p  of  %P"));
    page.alignment = Alignment::Centre;
    ReportControl &printedBy = report.pageFooter.addLabel(QStringLiteral("PrintByLbl"),
                                                          QRect(2 * width / 3, 120, width - 2 * width / 3, 240), QString());
    printedBy.alignment = Alignment::Right;
}

void initialise(Report &report, const QString &bizName, const QString &userName, const RecordSet &rows)
{
    report.control(QStringLiteral("CoName"))->caption = bizName;
    report.control(QStringLiteral("PrintByLbl"))->caption = QStringLiteral("Printed By: ") + userName;
    report.setDataSource(recordSetReportData(rows));
}

} // namespace meridex::AccListReport
