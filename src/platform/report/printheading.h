#pragma once

#include "base/companyheading.h"
#include "platform/report/report.h"

#include <QImage>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <functional>

namespace meridex {

class ReportData;

// What every print-out heading and footer shows, as plain values: the window that prints takes
// them from the signed-in state once, before the print-out is built; no print-out reads the
// signed-in state while it is laid out or painted.
struct PrintHeading
{
    CompanyHeading company; // the heading lines (name, address, telephone, e-mail, G.S.T., N.T.N.)
    QString currencySymbol; // after the captions of amounts ("Totals  Rs")
    QString userName;       // "Printed By: " / "Prepared By: "
    QString logoFile;       // the company's logo picture; see hasLogo()
};

// The logo file of a company: "mylogo<id>.jpg" in folder.
QString companyLogoFile(const QString &folder, int companyId);
// The company's logo as a picture, read by its content (a GIF kept under the .jpg name too);
// null when there is no logo file or it does not read as a picture.
QImage companyLogo(const QString &folder, int companyId);
// The one logo rule of every print-out: a logo is printed when its file is there and reads as a
// picture; a missing, empty or damaged file prints the heading without it.
bool hasLogo(const PrintHeading &heading);

// A caption of an amount followed by the currency symbol: "Totals  " -> "Totals  Rs".
QString withCurrency(const QString &caption, const PrintHeading &heading);

// Where a print-out places the company heading in its band. The name (CoName) stands in name;
// under it, each lineHeight high from lineTop and as wide as the name, the first `lines` of
// CoAdd, CoTel, CoEMail, CoGST and CoNTN. A style with a logo box puts the logo (Logo) there
// when hasLogo(); without a readable logo the name and the lines are centred across
// spanLeft/spanWidth instead.
struct HeadingStyle
{
    QRect name;
    ReportFont nameFont;
    Alignment alignment = Alignment::Left;
    int lines = 0;
    int lineTop = 0;
    int lineHeight = 240;
    ReportFont lineFont;
    QRect logo; // empty: the print-out shows no logo
    int spanLeft = 0;
    int spanWidth = 0;
};

// Adds the company heading to band, with its texts, by the style.
void addCompanyHeading(ReportBand &band, const HeadingStyle &style, const PrintHeading &heading);

// The page footer of the reports and lists: a rule across width, "Printed By: " and the user on
// the left (PrintByLbl), "Page  %p  of  %P" in the middle (PageLbl) and "Date %d" on the right
// (DateLbl).
void addPageFooter(ReportBand &band, int width, const PrintHeading &heading);

// The print-out's rows, and what runs when it ends (where the window that printed releases its
// print hand-over).
void setPrintData(Report &report, const QSharedPointer<ReportData> &rows,
                  std::function<void()> onEnd);

} // namespace meridex
