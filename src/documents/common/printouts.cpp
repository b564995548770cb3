#include "documents/common/printouts.h"

#include "platform/report/report.h"
#include "platform/ui/reportpreview.h"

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

} // namespace meridex::PrintOuts
