#pragma once

#include "masters/namedlisteditor.h"

namespace meridex {

// The business sectors editor (bizsectors), a named list whose rows may be deleted. Sector 1 is
// reserved: listed, but neither changed nor deleted; a sector that an account names is kept.
class Sectors : public NamedListEditor
{
    Q_OBJECT

public:
    explicit Sectors(QWidget *parent = nullptr);

protected:
    CheckResult checkName() const override;
    bool write(QVariant *id, QString *error) override;
    CheckResult checkDelete() const override;
    QString deleteQuestion() const override;
};

} // namespace meridex
