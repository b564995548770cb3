#include "platform/report/printheading.h"

#include "platform/report/reportdata.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace meridex {

QString companyLogoFile(const QString &folder, int companyId)
{
    return QDir(folder).filePath(QStringLiteral("mylogo%1.jpg").arg(companyId));
}

bool hasLogo(const PrintHeading &heading)
{
    return !heading.logoFile.isEmpty() && QFileInfo(heading.logoFile).isFile()
           && QImageReader(heading.logoFile).canRead();
}

QString withCurrency(const QString &caption, const PrintHeading &heading)
{
    return caption + heading.currencySymbol;
}

void addCompanyHeading(ReportBand &band, const HeadingStyle &style, const PrintHeading &heading)
{
    const bool logo = !style.logo.isEmpty() && hasLogo(heading);
    const bool centred = !style.logo.isEmpty() && !logo;
    if (logo)
        band.addPicture(QStringLiteral("Logo"), style.logo, heading.logoFile);

    const CompanyHeading &company = heading.company;
    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("CoName"), company.name},   {QStringLiteral("CoAdd"), company.address},
        {QStringLiteral("CoTel"), company.telephone}, {QStringLiteral("CoEMail"), company.email},
        {QStringLiteral("CoGST"), company.gst},     {QStringLiteral("CoNTN"), company.ntn}};
    const int count = 1 + qBound(0, style.lines, int(lines.size()) - 1);
    for (int i = 0; i < count; ++i) {
        QRect rect = i == 0 ? style.name
                            : QRect(style.name.left(), style.lineTop + (i - 1) * style.lineHeight,
                                    style.name.width(), style.lineHeight);
        if (centred) {
            rect.moveLeft(style.spanLeft);
            rect.setWidth(style.spanWidth);
        }
        ReportControl &label = band.addLabel(lines[i].first, rect, lines[i].second);
        label.font = i == 0 ? style.nameFont : style.lineFont;
        label.alignment = centred ? Alignment::Centre : style.alignment;
    }
}

void addPageFooter(ReportBand &band, int width, const PrintHeading &heading)
{
    band.height = 420;
    band.addLine(QStringLiteral("FooterLine"), QRect(0, 60, width, 0));
    const int third = width / 3;
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 120, third, 240),
                  QStringLiteral("Printed By: ") + heading.userName);
    band.addLabel(QStringLiteral("PageLbl"), QRect(third, 120, third, 240),
                  QStringLiteral("Page  %p  of  %P"))
        .alignment = Alignment::Centre;
    band.addLabel(QStringLiteral("DateLbl"), QRect(2 * third, 120, width - 2 * third, 240),
                  QStringLiteral("Date %d"))
        .alignment = Alignment::Right;
}

void setPrintData(Report &report, const QSharedPointer<ReportData> &rows,
                  std::function<void()> onEnd)
{
    report.setDataSource(rows);
    report.onTerminate = [end = std::move(onEnd)](Report &) {
        if (end)
            end();
    };
}

} // namespace meridex
