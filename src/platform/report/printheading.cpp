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

HeadingStyle letterheadStyle(const QRect &name, const ReportFont &nameFont, int lines,
                             const ReportFont &lineFont, int spanWidth)
{
    HeadingStyle style;
    style.name = name;
    style.nameFont = nameFont;
    style.alignment = Alignment::Right;
    style.lines = lines;
    style.lineTop = 432;
    style.lineFont = lineFont;
    style.logo = QRect(0, 0, 2580, 1575);
    style.spanWidth = spanWidth;
    return style;
}

void addPageFooter(ReportBand &band, int width, const QString &userName, const PageFooterStyle &style)
{
    band.height = style.height;
    band.addLine(QStringLiteral("FooterLine"), QRect(0, style.ruleTop, width, 0));
    const int top = style.textTop;
    const int height = style.textHeight;
    const QString printedBy = QStringLiteral("Printed By: ") + userName;
    const QString page = QStringLiteral("Page  %p  of  %P");
    const QString date = QStringLiteral("Date %d");
    if (style.dateFirst) {
        band.addLabel(QStringLiteral("DateLbl"), QRect(0, top, 3000, height), date);
        band.addLabel(QStringLiteral("PageLbl"), QRect(width / 2 - 1500, top, 3000, height), page).alignment =
            Alignment::Centre;
        band.addLabel(QStringLiteral("PrintByLbl"),
                      QRect(width - style.printedByWidth, top, style.printedByWidth, height), printedBy)
            .alignment = Alignment::Right;
        return;
    }
    const int third = width / 3;
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, top, third, height), printedBy);
    band.addLabel(QStringLiteral("PageLbl"), QRect(third, top, third, height), page).alignment = Alignment::Centre;
    band.addLabel(QStringLiteral("DateLbl"), QRect(2 * third, top, width - 2 * third, height), date).alignment =
        Alignment::Right;
}

void addPageFooter(ReportBand &band, int width, const PrintHeading &heading)
{
    addPageFooter(band, width, heading.userName);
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
