/*
 * Shows a built report and collects the heading values it prints. show() hands the report to the
 * presenter last given to setPresenter(), or to the preview when there is none.
 */
#include "documents/common/printouts.h"

#include "domain/session.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/ui/reportpreview.h"
#include "shell/parent.h"

#include <QDir>

namespace meridex::PrintOuts {

namespace {

// Held in a function-local static, so one presenter serves the whole process; it starts empty,
// which makes the preview the default.
Presenter &installedPresenter()
{
    static Presenter presenter;
    return presenter;
}

} // namespace

void show(Report &report, QWidget *parent)
{
    if (const Presenter &presenter = installedPresenter())
        presenter(report, parent);
    else
        previewReport(report, parent);
}

void setPresenter(Presenter presenter)
{
    installedPresenter() = std::move(presenter);
}

PrintHeading heading()
{
    // The values are copied out of the session, so a later change to it does not reach a heading
    // already built.
    const Session &session = SignedIn::session();
    PrintHeading values;
    values.company.name = session.BizName;
    values.company.address = session.BizAdd;
    values.company.telephone = session.BizTel;
    values.company.email = session.BizEMail;
    values.company.gst = session.BizGST;
    values.company.ntn = session.BizNTN;
    values.currencySymbol = session.CurrencySymbol;
    values.userName = session.UName;
    values.logoFile = companyLogoFile(QDir::currentPath(), session.CompanyID);
    return values;
}

} // namespace meridex::PrintOuts
