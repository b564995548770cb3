/*
 * Builds a window that edits a plain list of named rows and leaves the table, the id and the
 * checks to the derived window. The constructor creates the controls, binds them to the record
 * fields through one MasterPanel and opens the query last. Add, Save and Delete then reach the
 * derived window through virtual methods called from the panel's hooks.
 */
#include "masters/namedlisteditor.h"

#include "masters/catalogueeditor.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace meridex {

NamedListEditor::NamedListEditor(const Setup &setup, QWidget *parent) : MasterEditor(parent)
{
    using namespace CatalogueEditor;
    TitleLbl = setUpPlacedWindow(setup.objectName, setup.caption, 8400, 4680, setup.title);
    LocList = new QListWidget(this);
    LocList->setObjectName(QStringLiteral("LocList"));
    placeTwips(LocList, 120, 540, 3600, 3960);
    NameLbl = makeLabel(this, setup.nameCaption, 3900, 570, 1300);
    LocName = makeBox(this, 3900, 870, 4380, 200);
    LocName->setObjectName(QStringLiteral("LocName"));
    selectAllOnFocus(LocName);
    if (setup.withDescription) {
        DescLbl = makeLabel(this, QStringLiteral("Description"), 3900, 1290, 1300);
        LocDesc = makeBox(this, 3900, 1590, 4380, 200);
        LocDesc->setObjectName(QStringLiteral("LocDesc"));
        selectAllOnFocus(LocDesc);
    }
    LID = new QLineEdit(this);
    LID->setObjectName(QStringLiteral("LID"));
    LID->hide();
    AddBttn = makeButton(this, QStringLiteral("Add"), 3900, 4140);
    SaveBttn = makeButton(this, QStringLiteral("Save"), 5000, 4140);
    CancelBttn = makeButton(this, QStringLiteral("Cancel"), 6100, 4140);
    // Without deletes the button stays null and is passed to the panel as such.
    if (setup.deletes)
        DelBttn = makeButton(this, QStringLiteral("Delete"), 7200, 4140);

    mPanel = newPanel();
    MasterPanel::Setup panel(Locations, LocList, setup.nameField, setup.idField, nullptr, AddBttn,
                             SaveBttn, CancelBttn, DelBttn);
    panel.bound = {{LocName, setup.nameField}};
    // LocDesc is null unless the window asked for a description, so it is bound only when it
    // exists.
    if (LocDesc)
        panel.bound << MasterPanel::Binding{LocDesc, QStringLiteral("Description")};
    panel.bound << MasterPanel::Binding{LID, setup.idField};
    panel.lockingFields = {LocName, LocDesc};
    panel.cancelShowsFirstRow = true;
    // The hooks call virtual methods, two of them pure, so none may run until the derived window's
    // constructor has begun.
    panel.begin = [this] {
        const QVariant id = proposedId();
        LID->setText(id.isNull() ? QString() : id.toString());
        LocName->setFocus();
    };
    panel.check = [this]() -> CheckResult {
        // The window's own check comes first, so its refusal is the one shown when no row has been
        // added either.
        if (CheckResult refusal = checkName())
            return refusal;
        if (!mPanel->hasRow())
            return CheckRefusal{QStringLiteral("Cannot Save"),
                                QStringLiteral("Click on Add Button before adding record."),
                                {}};
        return std::nullopt;
    };
    panel.write = [this](QVariant *id, QString *error) { return write(id, error); };
    panel.guard = [this] { return checkDelete(); };
    panel.question = [this] { return deleteQuestion(); };
    mPanel->setUp(panel);

    mPanel->open(SignedIn::connection(), setup.query, {}, setup.lock);
}

NamedListEditor::~NamedListEditor()
{
    unload();
}

QVariant NamedListEditor::storedId() const
{
    return mPanel->storedKey();
}

bool NamedListEditor::editing() const
{
    // The panel rests the list during an edit, and that state is read back here; disabling LocList
    // for another reason would count as editing.
    return !LocList->isEnabled();
}

} // namespace meridex
