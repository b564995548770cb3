#include "masters/acclist.h"

#include "masters/acclistreport.h"
#include "platform/report/report.h"
#include "platform/ui/reportpreview.h"
#include "shell/parent.h"

namespace meridex::AccList {

void show(QWidget *parent)
{
    Report report;
    AccListReport::define(report);
    report.onInitialise = [](Report &r) {
        Parent *main = Parent::instance();
        AccListReport::initialise(r, main->BizName, main->UName, main->CARst);
    };
    report.onTerminate = [](Report &r) {
        r.setDataSource({});
        Parent *main = Parent::instance();
        main->CARst.close();
        main->CARst = RecordSet();
    };
    previewReport(report, parent);
}

} // namespace meridex::AccList
