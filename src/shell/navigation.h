#pragma once

#include "platform/db/recordset.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace meridex {

class LinkLabel;

// The welcome window: the operator's start page inside the main window, with links that open
// new documents and reports, the item search box, the signed-in user's notes, the day figures
// for a chosen day and the troubleshooting topics.
//
// Loading needs a signed-in Parent (its connection, user and company). Other windows ask for
// new figures with requestRefresh() when they close.
class Navigation : public QWidget
{
    Q_OBJECT

public:
    Navigation();
    ~Navigation() override;

    // Asks the welcome window for one recomputation of its figures two seconds later (its
    // TodayTimer). A welcome window that was closed is loaded again and shown; a hidden one
    // stays hidden. While the main window is closing, nothing happens.
    static void requestRefresh();
    // The signed-in company's logo was set or removed: an open welcome window shows it (or its
    // placeholder) at once.
    static void logoChanged();
    // Shows the signed-in company's name in the band (after a rename, at once).
    void showCompanyName();

    // The shown day: the figures are computed for it.
    QDate shownDay() const { return mShownDay; }

    // Fills the "Daily Report" panel for the shown day and reloads Parent::InvListRst.
    void RefreshDayFigures();

    // Controls, under their system names. Arrays are indexed as the links are numbered; an
    // index without a link holds nullptr.
    QLabel *Image1 = nullptr; // the banner, with the company's logo in its mark
    QLabel *BizNameLbl = nullptr;
    QLabel *CoTxt = nullptr;
    QLabel *DtLbl = nullptr;
    QLabel *Label6 = nullptr;
    QList<LinkLabel *> RecordNew; // 0 .. 10
    QLabel *Label7 = nullptr;
    QList<LinkLabel *> ViewRep; // 0 .. 10; 1, 4 and 9 empty
    QLabel *Label2 = nullptr;
    QLineEdit *SearchBox = nullptr; // read by SearchItem
    QLabel *DateLbl = nullptr;
    QPushButton *PrevBttn = nullptr;
    QDateEdit *PositionDt = nullptr;
    QPushButton *NextBttn = nullptr;
    QList<QLabel *> Label4; // the captions of the figure rows, top to bottom
    QLabel *SLbl = nullptr;
    QLabel *C1Lbl = nullptr;
    QLabel *C2Lbl = nullptr;
    QLabel *C3Lbl = nullptr;
    QLabel *C4Lbl = nullptr;
    QLabel *D1Lbl = nullptr;
    QLabel *D2Lbl = nullptr;
    QLabel *D3Lbl = nullptr;
    QLabel *D4Lbl = nullptr;
    QLabel *V1Lbl = nullptr;
    QLabel *V2Lbl = nullptr;
    QLabel *V3Lbl = nullptr;
    QLabel *V4Lbl = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *BelowLbl = nullptr;
    QPushButton *ReorderBttn = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPlainTextEdit *NotesTxt = nullptr;
    QLabel *Label5 = nullptr;
    QList<LinkLabel *> Trouble; // 0 .. 5
    // One-shot, 2000 ms: starting it asks for one recomputation of the figures.
    QTimer *TodayTimer = nullptr;

    // The links and buttons, as the operator's clicks run them.
    void RecordNew_Click(int index);
    void ViewRep_Click(int index);
    void ReorderBttn_Click();
    void Trouble_Click(int index);
    void SearchBox_Enter();
    void PrevBttn_Click();
    void NextBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTopStrip();
    void showLogo();
    void buildLinks();
    void buildFigures();
    void buildNotes();
    void buildTroubleshooting();
    QLabel *heading(const QString &text, int left, int top, int width, int height = 255);
    QFrame *frame(int left, int top, int width, int height);
    void openLink(int right, const QString &window);
    void moveShownDay(int days);
    bool openNotes();
    void unload();

    QDate mShownDay;
    RecordSet mNotes;
};

} // namespace meridex
