/*
 * Builds a window of two linked lists, the main regions and below them the sub regions of the
 * current one. The constructor gives each list's MasterPanel its bound columns and its callbacks
 * for checking, writing, deleting and enabling; the rules themselves come from RegionRules. The
 * hidden CatCode box links the two: when its text changes, CatCode_Change reopens the lower list
 * for that id. While one panel is being edited the frame of the other is disabled, so the region
 * cannot change under a sub region that is being written.
 */
#include "masters/regions.h"

#include "masters/regionrules.h"
#include "masters/masterqueries.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace meridex {

namespace {

// Initialised for its side effect: it enters the window in the registry under its name, with a
// factory that makes a new Regions on request.
const bool registeredRegions =
    WindowRegistry::add(QStringLiteral("Regions"), WindowKind::Modal, [] { return new Regions; });

// A region panel's name box, captioned and limited, and its hidden read-only id box.
void addNameAndCode(QFormLayout *fields, QWidget *frame, const QString &caption, int maxLength,
                    QLineEdit *&name, const QString &nameObject, QLineEdit *&code,
                    const QString &codeObject)
{
    // name and code are references to the caller's pointers, so the boxes made here become the
    // window's own members, such as CatCodeTxt and CatCode.
    name = new QLineEdit(frame);
    name->setObjectName(nameObject);
    name->setMaxLength(maxLength);
    selectAllOnFocus(name);
    code = new QLineEdit(frame);
    code->setObjectName(codeObject);
    code->setReadOnly(true);
    // Hidden and left out of the form layout, the box still works as a value holder: the text of
    // CatCode is read as the region's id, and its textChanged signal reloads the sub regions.
    code->hide();
    fields->addRow(caption, name);
}

} // namespace

Regions::Regions(QWidget *parent) : MasterEditor(parent)
{
    QVBoxLayout *layout = setUpWindow(this, QStringLiteral("Regions"), QStringLiteral("Regions"),
                                      QStringLiteral("REGIONS"));
    const PanelBox top = panelBox(layout, QStringLiteral("Main Region"), QStringLiteral("L1Frame"),
                                  QStringLiteral("L1List"), QString());
    takeLevel1(top);
    top.buttons->addStretch();
    addNameAndCode(top.fields, L1Frame, QStringLiteral("Main Region"), 255, CatCodeTxt,
                   QStringLiteral("CatCodeTxt"), CatCode, QStringLiteral("CatCode"));
    const PanelBox sub = panelBox(layout, QStringLiteral("Sub Region"), QStringLiteral("L2Frame"),
                                  QStringLiteral("L2List"), QStringLiteral("2"));
    takeLevel2(sub);
    sub.buttons->addStretch();
    addNameAndCode(sub.fields, L2Frame, QStringLiteral("Sub Region"), 100, SubCatCodeTxt,
                   QStringLiteral("SubCatCodeTxt"), SubCatCode, QStringLiteral("SubCatCode"));
    chainTabOrder({L1List, AddBttn, CatCodeTxt, SaveBttn, CancelBttn, DelBttn, L2List, AddBttn2,
                   SubCatCodeTxt, SaveBttn2, CancelBttn2, DelBttn2});

    // Both panels are made before either is set up, because regions.dependents below copies the
    // mSubRegions pointer and would otherwise hold null.
    mRegions = newPanel();
    mSubRegions = newPanel();

    MasterPanel::Setup regions(R1Rst, L1List, QStringLiteral("Region1Name"),
                               QStringLiteral("Region1ID"), L1Frame, AddBttn, SaveBttn, CancelBttn,
                               DelBttn);
    regions.bound = {{CatCodeTxt, QStringLiteral("Region1Name")},
                     {CatCode, QStringLiteral("Region1ID")}};
    regions.dependents = {mSubRegions};
    regions.begin = [this] { CatCodeTxt->setFocus(); };
    regions.check = [this] {
        return RegionRules::checkRegionSave(mRegions->rowCount() > 0, AddingLevel1(),
                                            CatCodeTxt->text());
    };
    regions.write = [this](QVariant *key, QString *error) {
        // A new region gets its id here, which loads its (empty) sub regions.
        return mRegions->updateRow({QStringLiteral("Region1Name")}, {CatCodeTxt->text()}, key,
                                   error);
    };
    // The lower list holds the sub regions of the region in CatCode, so its row count tells
    // whether the region still has some, without another query.
    regions.guard = [this] {
        return RegionRules::checkRegionDelete(mRegions->rowCount() > 0,
                                              mSubRegions->rowCount() > 0);
    };
    regions.question = [] {
        return QStringLiteral("Are you sure, you want to delete this selected region?");
    };
    // The end of an edit does not simply enable the lower frame: EnableLevel2Frame keeps it
    // disabled when there are no regions.
    regions.editing = [this](bool editing) {
        if (editing)
            L2Frame->setEnabled(false);
        else
            EnableLevel2Frame();
    };
    mRegions->setUp(regions);

    MasterPanel::Setup subRegions(R2Rst, L2List, QStringLiteral("Region2Name"),
                                  QStringLiteral("Region2ID"), L2Frame, AddBttn2, SaveBttn2,
                                  CancelBttn2, DelBttn2);
    subRegions.bound = {{SubCatCodeTxt, QStringLiteral("Region2Name")},
                        {SubCatCode, QStringLiteral("Region2ID")}};
    subRegions.begin = [this] { SubCatCodeTxt->setFocus(); };
    subRegions.check = [this] {
        return RegionRules::checkSubRegionSave(mSubRegions->rowCount() > 0, AddingLevel2(),
                                               SubCatCodeTxt->text());
    };
    subRegions.write = [this](QVariant *key, QString *error) {
        // The parent id is written along with the name and comes from CatCode: with 7 in the box,
        // the row is saved with Region1ID 7.
        return mSubRegions->updateRow({QStringLiteral("Region2Name"), QStringLiteral("Region1ID")},
                                      {SubCatCodeTxt->text(), CatCode->text().toLongLong()}, key,
                                      error);
    };
    subRegions.guard = [this] {
        // Key and name are the stored ones rather than the text in the boxes, so an unsaved change
        // of the name does not reach the refusal.
        return RegionRules::checkSubRegionDelete(
            SignedIn::connection(), mSubRegions->rowCount() > 0,
            mSubRegions->storedKey().toLongLong(),
            mSubRegions->stored(QStringLiteral("Region2Name")).toString());
    };
    subRegions.question = [this] {
        return QStringLiteral("Are you sure, you want to delete this selected sub region, %1?")
            .arg(mSubRegions->stored(QStringLiteral("Region2Name")).toString());
    };
    subRegions.editing = [this](bool editing) { L1Frame->setEnabled(!editing); };
    mSubRegions->setUp(subRegions);

    // Connected before the regions are opened, so that an id arriving in CatCode during the
    // opening already loads its sub regions.
    connect(CatCode, &QLineEdit::textChanged, this, [this] { CatCode_Change(); });

    // Load: region 1 is reserved and never listed.
    mRegions->open(SignedIn::connection(), MasterQueries::editableRegions().sql, {},
                   LockType::Optimistic);
    // textChanged is emitted only when the text differs. With no regions CatCode stays empty and
    // nothing is emitted, so this call opens the lower list and sets its frame.
    CatCode_Change();
}

Regions::~Regions()
{
    // Called here because R1Rst and R2Rst are members of this class: they still exist in this body
    // but are gone by the time the base destructors run.
    unload();
}

bool Regions::AddingLevel1() const
{
    return mRegions->adding();
}

bool Regions::AddingLevel2() const
{
    return mSubRegions->adding();
}

void Regions::EnableLevel2Frame()
{
    L2Frame->setEnabled(mRegions->rowCount() > 0);
}

void Regions::CatCode_Change()
{
    const QString code = CatCode->text();
    // An empty box asks for the sub regions of id 0, and the text "12" for those of region 12.
    const BoundQuery subRegions =
        MasterQueries::subRegionsOf(code.isEmpty() ? 0 : code.toLongLong());
    mSubRegions->open(SignedIn::connection(), subRegions.sql, subRegions.params,
                      LockType::Optimistic);
    EnableLevel2Frame();
    // Must follow EnableLevel2Frame, which looks at the row count alone and would enable the sub
    // regions while a new region is still being added.
    if (AddingLevel1())
        L2Frame->setEnabled(false);
}

} // namespace meridex
