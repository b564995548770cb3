/*
 * Prepares what a print-out takes from its company and its run: the logo, the heading lines, the
 * page footer, captions with the currency, and the rows. Whether the logo can be read decides the
 * shape of the heading, so the file is checked while the heading is built. The rows go to the
 * report together with a callback for its end.
 */
#include "platform/report/printheading.h"

#include "platform/report/printparts.h"
#include "platform/report/reportdata.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace meridex {

QString companyLogoFile(const QString &folder, int companyId)
{
    return QDir(folder).filePath(QStringLiteral("mylogo%1.jpg").arg(companyId));
}

QImage companyLogo(const QString &folder, int companyId)
{
    const QString file = companyLogoFile(folder, companyId);
    if (!QFileInfo(file).isFile())
        return {};
    QImageReader reader(file);
    // Goes by the content, so a picture of another kind saved under the .jpg name is still read.
    reader.setDecideFormatFromContent(true);
    return reader.read();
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
    // A style that keeps room for a logo which cannot be read has its lines centred across the
    // span instead; a style without such room keeps its own alignment.
    const bool centred = !style.logo.isEmpty() && !logo;
    if (logo)
        band.addPicture(QStringLiteral("Logo"), style.logo, heading.logoFile);

    const CompanyHeading &company = heading.company;
    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("CoName"), company.name},     {QStringLiteral("CoAdd"), company.address},
        {QStringLiteral("CoTel"), company.telephone}, {QStringLiteral("CoEMail"), company.email},
        {QStringLiteral("CoGST"), company.gst},       {QStringLiteral("CoNTN"), company.ntn}};
    // The name is always added, and style.lines adds up to five more: 2 gives name, address and
    // telephone, -1 the name alone, 9 all six.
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
    PrintParts::addPageFooter(band, width, heading.userName);
}

void setPrintData(Report &report, const QSharedPointer<ReportData> &rows,
                  std::function<void()> onEnd)
{
    report.setDataSource(rows);
    report.onTerminate = [end = std::move(onEnd)](Report &) {
        // An empty onEnd is allowed; calling it unchecked would throw std::bad_function_call.
        if (end)
            end();
    };
}

} // namespace meridex
