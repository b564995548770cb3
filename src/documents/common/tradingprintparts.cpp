#include "documents/common/tradingprintparts.h"

#include "domain/formats.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"

namespace meridex::TradingPrintParts {

namespace {

const QString LineMoney = QStringLiteral("#,##0.00;(#,##0.00)");
const QString FooterMoney = QStringLiteral("#,##0.00; (#,##0.00)");

ReportFont font(bool bold, bool italic = false)
{
    ReportFont f;
    f.bold = bold;
    f.italic = italic;
    return f;
}

} // namespace

QString rateKind(const QVariant &percent)
{
    if (percent.isNull())
        return {};
    return percent.toBool() ? QStringLiteral("%") : QStringLiteral("/Unit");
}

void addLineTotals(ReportBand &band, const QRect &caption, const QList<Sum> &sums,
                   const PrintHeading &heading)
{
    ReportControl &label = band.addLabel(QStringLiteral("TLbl"), caption,
                                         withCurrency(QStringLiteral("Totals  "), heading));
    label.font = font(true);
    label.alignment = Alignment::Right;
    for (const Sum &sum : sums) {
        ReportControl &total = band.addSum(sum.name, sum.rect, sum.column, LineMoney);
        total.font = font(true);
        total.alignment = Alignment::Right;
    }
}

void addAmounts(ReportBand &band, const AmountsPlace &place, const Document &document)
{
    const QList<std::tuple<QString, QString, QString, double>> lines = {
        {QStringLiteral("TLbl9"), QStringLiteral("T9"),
         QStringLiteral("Adv. I.Tax @ ") + document.addTaxRate + QStringLiteral("%  "), document.addTax},
        {QStringLiteral("TLbl3"), QStringLiteral("T3"), QStringLiteral("Carriage & Freight  "),
         document.carriage},
        {QStringLiteral("TLbl4"), QStringLiteral("T4"), QStringLiteral("Net Total  "), document.netTotal},
    };
    int top = place.top;
    for (const auto &[captionName, valueName, caption, amount] : lines) {
        ReportControl &c = band.addLabel(captionName, place.caption.translated(0, top - place.caption.top()),
                                         withCurrency(caption, document.heading));
        c.font = font(true, true);
        c.alignment = Alignment::Right;
        c.backColor = place.backColor;
        ReportControl &v = band.addLabel(valueName, place.value.translated(0, top - place.value.top()),
                                         Formats::format(amount, FooterMoney));
        v.font = font(true);
        v.alignment = Alignment::Right;
        v.backColor = place.backColor;
        top += 288;
    }
}

ReportControl &addCancelledBanner(ReportBand &band, const QRect &rect, qreal points,
                                  const Document &document)
{
    ReportControl &banner = band.addLabel(QStringLiteral("CLbl"), rect, QStringLiteral("CANCELLED"));
    banner.font = font(true, true);
    banner.font.size = points;
    banner.alignment = Alignment::Centre;
    banner.visible = document.cancelled;
    return banner;
}

} // namespace meridex::TradingPrintParts
