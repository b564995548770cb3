#include "documents/common/voucherprintparts.h"

#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

namespace meridex::VoucherPrintParts {

namespace {

const QColor Grey(128, 128, 128);

} // namespace

const QString MoneyFormat = QStringLiteral("#,##0.00;(#,##0.00)");

ReportFont font(qreal size, bool bold, bool italic)
{
    ReportFont f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

void addHeading(ReportBand &band, int width)
{
    const int half = width / 2;
    band.addLabel(QStringLiteral("CoName"), QRect(0, 0, half + 1500, 375), {}).font =
        font(14.25, true);
    band.addLabel(QStringLiteral("CoAdd"), QRect(0, 405, half + 1500, 240), {}).font = font(9.75);
    band.addLabel(QStringLiteral("CoTel"), QRect(0, 645, half + 1500, 240), {}).font = font(9.75);
    band.addLine(QStringLiteral("HeadLine"), QRect(0, 960, width, 0)).foreColor = Grey;
    band.addBox(QStringLiteral("VBox"), QRect(half, 1080, width - half, 480)).foreColor = Grey;
    ReportControl &title = band.addLabel(QStringLiteral("VLabel"),
                                         QRect(half + 60, 1140, width - half - 120, 375), {});
    title.font = font(15.75, true, true);
    title.alignment = Alignment::Centre;
}

void addSignatures(ReportBand &band, int top, int width, const QString &middleName,
                   const QString &middleCaption)
{
    const int third = width / 3;
    const QList<std::pair<QString, QString>> captions = {
        {QStringLiteral("PreparedLbl"), QStringLiteral("Prepared By")},
        {middleName, middleCaption},
        {QStringLiteral("ApprovedLbl"), QStringLiteral("Approved By")}};
    for (int i = 0; i < captions.size(); ++i) {
        const int left = i * third + 240;
        band.addLine(captions[i].first + QStringLiteral("Line"), QRect(left, top, third - 480, 0))
            .foreColor = Grey;
        ReportControl &caption = band.addLabel(captions[i].first,
                                               QRect(left, top + 60, third - 480, 255),
                                               captions[i].second);
        caption.font = font(9, true);
        caption.alignment = Alignment::Centre;
    }
    ReportControl &user = band.addLabel(QStringLiteral("PrintByLbl"),
                                        QRect(240, top + 330, third - 480, 255), {});
    user.font = font(9);
    user.alignment = Alignment::Centre;
}

void setHeading(Report &report)
{
    Parent *parent = Parent::instance();
    report.control(QStringLiteral("CoName"))->caption = parent->BizName;
    report.control(QStringLiteral("CoAdd"))->caption = parent->BizAdd;
    report.control(QStringLiteral("CoTel"))->caption = parent->BizTel;
}

bool openVoucherData(QWidget *window, int docType, const ShapedQuery &query)
{
    Parent *parent = Parent::instance();
    parent->DocType = docType;
    QString error;
    if (!openShaped(parent->VoucherRst, parent->MDXconn, query, &error)) {
        Messages::critical(window, QStringLiteral("The vouchers could not be read.\n") + error,
                           QStringLiteral("Cannot Print"));
        parent->VoucherRst = RecordSet();
        return false;
    }
    return true;
}

void releaseVoucherData(Report &)
{
    Parent *parent = Parent::instance();
    parent->VoucherRst.close();
    parent->VoucherRst = RecordSet();
}

} // namespace meridex::VoucherPrintParts
