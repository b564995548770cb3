/*
 * Shows the record set the main window holds as a printed list and releases it afterwards.
 */
#include "masters/acclist.h"

#include "documents/common/printouts.h"
#include "masters/acclistreport.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "shell/parent.h"

namespace meridex::AccList {

void show(QWidget *parent)
{
    Parent *main = Parent::instance();
    Report report;
    AccListReport::define(report, PrintOuts::heading());
    // Captures the main window pointer by value, so the callback does not depend on this
    // function's local variables.
    setPrintData(report, recordSetReportData(main->CARst), [main] {
        main->CARst.close();
        main->CARst = RecordSet();
    });
    PrintOuts::show(report, parent);
}

} // namespace meridex::AccList
