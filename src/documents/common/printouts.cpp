#include "documents/common/printouts.h"

#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/ui/reportpreview.h"
#include "shell/parent.h"

#include <QDir>

namespace meridex::PrintOuts {

namespace {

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
    const Parent *parent = Parent::instance();
    PrintHeading values;
    values.company.name = parent->BizName;
    values.company.address = parent->BizAdd;
    values.company.telephone = parent->BizTel;
    values.company.email = parent->BizEMail;
    values.company.gst = parent->BizGST;
    values.company.ntn = parent->BizNTN;
    values.currencySymbol = parent->CurrencySymbol;
    values.userName = parent->UName;
    values.logoFile = companyLogoFile(QDir::currentPath(), parent->CompanyID);
    return values;
}

} // namespace meridex::PrintOuts
