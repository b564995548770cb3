#include "reports/accounts/dailyjournal.h"
#include "domain/clock.h"

#include "documents/common/printouts.h"
#include "domain/formats.h"
#include "platform/db/sqltext.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/geometry.h"
#include "platform/ui/reportexport.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("DailyJournal"), WindowKind::Child,
                                            [] { return new DailyJournal; });

const QString JournalSql = QStringLiteral(
    "SELECT Transactions.TranNo AS TranNo, Transactions.TranDate AS TranDate, "
    "Transactions.TranType AS TranType, "
    "TranType.Name || ' No. ' || Transactions.DocNo AS TranRefLong, "
    "TranType.\"short\" || ' ' || Transactions.DocNo AS TranRefShort, "
    "SubTransactions.AccCode AS AccCode, SubTransactions.AccName AS AccName, "
    "SubTransactions.\"Desc\" AS \"Desc\", SubTransactions.Debit AS Debit, "
    "SubTransactions.Credit AS Credit, Transactions.FYID AS FYID, "
    "Transactions.CompanyID AS CompanyID, Transactions.Posted AS Posted, "
    "Transactions.Cancel AS Cancel "
    "FROM TranType INNER JOIN Transactions ON TranType.TranType = Transactions.TranType "
    "INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
    "WHERE Transactions.TranDate >= ? AND Transactions.TranDate <= ? "
    "AND (SubTransactions.Debit <> 0 OR SubTransactions.Credit <> 0) "
    "AND Transactions.FYID = ? AND Transactions.CompanyID = ? "
    "ORDER BY Transactions.TranDate, TranRefShort COLLATE NOCASE, SubTransactions.Debit DESC, "
    "SubTransactions.Credit DESC");

const QString WindowAmount = QStringLiteral("0.00;(0.00)");
const QString PeriodDate = QStringLiteral("mmmm dd, yyyy");

QString postStatus(const QVariant &posted)
{
    return posted.toInt() != 0 ? QStringLiteral("Posted") : QString();
}

QList<GridColumn> journalColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("      Date"), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yy"), {}, centre, 1005},
        {QStringLiteral("   Tran. No."), QStringLiteral("TranRefShort"), {}, {}, centre, 1095},
        {QStringLiteral("Account Code"), QStringLiteral("AccCode"), {}, {}, centre, 1230},
        {QStringLiteral("Account Name"), QStringLiteral("AccName"), {}, {}, left, 2910},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, {}, left, 4245},
        {QStringLiteral("          Debit"), QStringLiteral("Debit"), WindowAmount, {}, right, 1395},
        {QStringLiteral("          Credit"), QStringLiteral("Credit"), WindowAmount, {}, right, 1395},
        {QStringLiteral(" Post Status"), QStringLiteral("Posted"), {}, postStatus, centre, 1050},
    };
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    placeTwips(l, left, top, width, 285);
    return l;
}

} // namespace

DailyJournal::DailyJournal(QWidget *parent)
    : ReportWindow(QStringLiteral("Journal Report"), journalColumns(), parent)
{
    resize(sizeFromTwips(15000, 8400));
    Label2 = label(this, QStringLiteral("Journal Report"), 120, 150, 2200);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    label(this, QStringLiteral("For Period From"), 2400, 180, 1400);
    for (int i = 0; i < 2; ++i) {
        LedgerDt[i] = new QDateEdit(this);
        LedgerDt[i]->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        LedgerDt[i]->setCalendarPopup(true);
    }
    placeTwips(LedgerDt[0], 3840, 150, 1600, 315);
    label(this, QStringLiteral("To"), 5520, 180, 300);
    placeTwips(LedgerDt[1], 5880, 150, 1600, 315);
    ViewBttn = new QPushButton(QStringLiteral("Display"), this);
    placeTwips(ViewBttn, 7680, 120, 1100, 375);
    PrintBttn = new QPushButton(QStringLiteral("Print"), this);
    placeTwips(PrintBttn, 8880, 120, 1100, 375);
    ExcelBttn = new QPushButton(QStringLiteral("Excel"), this);
    placeTwips(ExcelBttn, 10080, 120, 1100, 375);

    GJGrid = reportGrid();
    placeTwips(GJGrid, 0, 600, 15000, 6600);
    TranType = label(this, {}, 120, 7260, 6000);

    LedgerTotals = new QFrame(this);
    LedgerTotals->setFrameShape(QFrame::StyledPanel);
    placeTwips(LedgerTotals, 0, 7620, 15000, 480);
    TtlLbl = label(LedgerTotals, {}, 9000, 90, 1400);
    TotalDr = new QLineEdit(LedgerTotals);
    TotalDr->setReadOnly(true);
    TotalDr->setAlignment(Qt::AlignRight);
    placeTwips(TotalDr, 10500, 60, 1395, 315);
    TotalCr = new QLineEdit(LedgerTotals);
    TotalCr->setReadOnly(true);
    TotalCr->setAlignment(Qt::AlignRight);
    placeTwips(TotalCr, 11895, 60, 1395, 315);

    LTranNo = new QLineEdit(this);
    LTranNo->hide();
    LTranType = new QLineEdit(this);
    LTranType->hide();
    WaitPic = new QFrame(this);
    placeTwips(WaitPic, 4500, 3000, 6000, 900);
    label(WaitPic, QStringLiteral("Please wait, while data is being exported to Excel ......"),
          300, 300, 5400);
    WaitPic->hide();

    setDrillDown(QStringLiteral("TranNo"), QStringLiteral("TranType"));
    connect(ViewBttn, &QPushButton::clicked, this, &DailyJournal::ShowReport);
    connect(PrintBttn, &QPushButton::clicked, this, &DailyJournal::print);
    connect(ExcelBttn, &QPushButton::clicked, this, &DailyJournal::exportToExcel);

    Parent *parentWindow = Parent::instance();
    TtlLbl->setText(QStringLiteral("Totals ") + parentWindow->CurrencySymbol);
    const QDate today = Clock::today();
    const bool inYear = today >= parentWindow->FYStart && today <= parentWindow->FYEnd;
    LedgerDt[0]->setDate(inYear ? today : parentWindow->FYStart);
    LedgerDt[1]->setDate(inYear ? today : parentWindow->FYEnd);
    parentWindow->LOpen = false;
}

DailyJournal::~DailyJournal() = default;

ReportWindow::Query DailyJournal::reportQuery()
{
    Parent *parentWindow = Parent::instance();
    return {JournalSql,
            {sqlDate(LedgerDt[0]->date()), sqlDate(LedgerDt[1]->date()), parentWindow->FYID,
             parentWindow->CompanyID}};
}

QStringList DailyJournal::totalFields() const
{
    return {QStringLiteral("Debit"), QStringLiteral("Credit")};
}

void DailyJournal::showTotals(const QList<double> &totals)
{
    TotalDr->setText(Formats::format(totals.value(0), WindowAmount));
    TotalCr->setText(Formats::format(totals.value(1), WindowAmount));
}

void DailyJournal::currentRowChanged()
{
    TranType->setText(currentValue(QStringLiteral("TranRefLong")).toString());
    LTranNo->setText(currentValue(QStringLiteral("TranNo")).toString());
    LTranType->setText(currentValue(QStringLiteral("TranType")).toString());
}

ExportSheet DailyJournal::exportSheet() const
{
    ExportSheet sheet;
    sheet.title = QStringLiteral("Journal Report");
    sheet.periodRow = QStringLiteral("From ") + Formats::format(LedgerDt[0]->date(), PeriodDate)
                      + QStringLiteral(" To ") + Formats::format(LedgerDt[1]->date(), PeriodDate);
    const QList<std::pair<QString, double>> headings = {
        {QStringLiteral("Date"), 12},         {QStringLiteral("Tran No."), 12},
        {QStringLiteral("Acc Code"), 15},     {QStringLiteral("Account Name"), 30},
        {QStringLiteral("Description"), 30},  {QStringLiteral("Debit"), 15},
        {QStringLiteral("Credit"), 15}};
    for (const auto &[heading, width] : headings) {
        ExportColumn column;
        column.heading = heading;
        column.width = width;
        sheet.columns.append(column);
    }
    const QStringList fields = {QStringLiteral("TranDate"), QStringLiteral("TranRefShort"),
                                QStringLiteral("AccCode"),  QStringLiteral("AccName"),
                                QStringLiteral("Desc"),     QStringLiteral("Debit"),
                                QStringLiteral("Credit")};
    if (GJQry.isOpen()) {
        RecordSet rows = GJQry.clone();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            QVariantList values;
            for (const QString &field : fields)
                values.append(rows.value(field));
            sheet.rows.append(values);
        }
    }
    if (!sheet.rows.isEmpty())
        sheet.totals = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                        TotalDr->text(), TotalCr->text()};
    return sheet;
}

void DailyJournal::exportToExcel()
{
    ShowReport();
    exportToSpreadsheet(this, exportSheet(), WaitPic);
}

void DailyJournal::print()
{
    ShowReport();
    std::unique_ptr<Report> report = GJ();
    PrintOuts::show(*report, this);
}

std::unique_ptr<Report> DailyJournal::GJ() const
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("General Journal");
    report->page.orientation = PageSetup::Orientation::Landscape;
    ReportFont bold;
    bold.bold = true;

    ReportBand &header = report->reportHeader;
    header.height = 1080;
    ReportFont big = bold;
    big.size = 14;
    header.addLabel(QStringLiteral("CoName"), QRect(0, 0, 14400, 360), {}).font = big;
    header.control(QStringLiteral("CoName"))->alignment = Alignment::Centre;
    ReportControl &title = header.addLabel(QStringLiteral("ReportLabel"), QRect(0, 390, 14400, 300),
                                           QStringLiteral("Journal Report"));
    title.font = bold;
    title.alignment = Alignment::Centre;
    header.addLabel(QStringLiteral("LedgerDate"), QRect(0, 720, 14400, 285), {}).alignment =
        Alignment::Centre;

    struct Column
    {
        QString caption, field, format;
        int left, width;
        Alignment alignment;
    };
    const QList<Column> columns = {
        {QStringLiteral("Tran. No."), QStringLiteral("tranrefshort"), {}, 0, 1005, Alignment::Centre},
        {QStringLiteral("Date"), QStringLiteral("trandate"), QStringLiteral("dd-MM-yy"), 1008, 1155, Alignment::Centre},
        {QStringLiteral(" Acc Code"), QStringLiteral("acccode"), {}, 2160, 1008, Alignment::Centre},
        {QStringLiteral(" Account Name"), QStringLiteral("accname"), {}, 3168, 3015, Alignment::Left},
        {QStringLiteral(" Description"), QStringLiteral("desc"), {}, 6336, 3600, Alignment::Left},
        {QStringLiteral("Debit "), QStringLiteral("debit"), QStringLiteral("#,##0.00;(#,##0.00)"), 9936, 1440, Alignment::Right},
        {QStringLiteral("Credit "), QStringLiteral("credit"), QStringLiteral("#,##0.00;(#,##0.00)"), 11376, 1440, Alignment::Right},
        {QStringLiteral("Post Status"), QStringLiteral("Posted"), {}, 12816, 1440, Alignment::Right},
    };
    ReportBand &pageHeader = report->pageHeader;
    pageHeader.height = 360;
    pageHeader.shading = QColor(224, 224, 224);
    ReportBand &detail = report->detail;
    detail.height = 270;
    for (const Column &column : columns) {
        const QString captionName = column.field == QStringLiteral("debit")    ? QStringLiteral("Lbl1")
                                    : column.field == QStringLiteral("credit") ? QStringLiteral("Lbl2")
                                                                              : column.field + QStringLiteral("Caption");
        ReportControl &caption = pageHeader.addLabel(captionName, QRect(column.left, 45, column.width, 270),
                                                     column.caption);
        caption.font = bold;
        caption.alignment = column.alignment;
        ReportControl &field = detail.addField(column.field, QRect(column.left, 0, column.width, 255),
                                               column.field, column.format);
        field.alignment = column.alignment;
        if (column.field == QStringLiteral("Posted"))
            field.formatter = postStatus;
    }

    ReportBand &pageFooter = report->pageFooter;
    pageFooter.height = 600;
    pageFooter.addLine(QStringLiteral("FooterLine"), QRect(0, 60, 14256, 0));
    pageFooter.addLabel(QStringLiteral("PageLbl"), QRect(5600, 150, 3000, 255),
                        QStringLiteral("Page  %p  of  %P")).alignment = Alignment::Centre;
    pageFooter.addLabel(QStringLiteral("DateLbl"), QRect(11000, 150, 3256, 255),
                        QStringLiteral("Date %d")).alignment = Alignment::Right;
    pageFooter.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 150, 4000, 255), {});

    ReportBand &footer = report->reportFooter;
    footer.height = 420;
    footer.shading = QColor(224, 224, 224);
    footer.addLabel(QStringLiteral("TtlLbl"), QRect(6336, 60, 3600, 270), {}).font = bold;
    for (const auto &[field, left] : {std::pair{QStringLiteral("debit"), 9936},
                                      std::pair{QStringLiteral("credit"), 11376}}) {
        ReportControl &sum = footer.addSum(QStringLiteral("Sum") + field, QRect(left, 60, 1440, 270),
                                           field, QStringLiteral("#,##0.00"));
        sum.font = bold;
        sum.alignment = Alignment::Right;
    }

    const QDate from = LedgerDt[0]->date();
    const QDate to = LedgerDt[1]->date();
    const RecordSet rows = GJQry;
    report->onInitialise = [from, to, rows](Report &r) {
        Parent *parentWindow = Parent::instance();
        r.control(QStringLiteral("CoName"))->caption = parentWindow->BizName;
        r.control(QStringLiteral("LedgerDate"))->caption =
            QStringLiteral("For The Period From  ") + Formats::format(from, PeriodDate)
            + QStringLiteral("  To  ") + Formats::format(to, PeriodDate);
        r.control(QStringLiteral("TtlLbl"))->caption =
            QStringLiteral("Totals  ") + parentWindow->CurrencySymbol;
        r.control(QStringLiteral("Lbl1"))->caption =
            QStringLiteral("Debit ") + parentWindow->CurrencySymbol;
        r.control(QStringLiteral("Lbl2"))->caption =
            QStringLiteral("Credit ") + parentWindow->CurrencySymbol;
        r.control(QStringLiteral("PrintByLbl"))->caption =
            QStringLiteral("Printed By: ") + parentWindow->UName;
        r.setDataSource(recordSetReportData(rows));
        r.page.orientation = PageSetup::Orientation::Landscape;
    };
    return report;
}

} // namespace meridex
