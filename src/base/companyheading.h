#pragma once

#include <QString>
#include <QVariant>

namespace meridex {

// The company's heading lines as every print-out shows them, built from its Companies row.
struct CompanyHeading
{
    QString name;
    QString address;
    QString telephone; // "Tel: " + telephones, and "   Fax: " + fax when a fax is stored
    QString email;     // "E-Mail: " + email, also when none is stored
    QString gst;       // "G.S.T. Regn. No: " + registration number, or empty without one
    QString ntn;       // "N.T.N.: " + tax number, or empty without one
};

// A null value counts as empty text.
CompanyHeading companyHeading(const QVariant &name, const QVariant &address,
                              const QVariant &telephones, const QVariant &fax,
                              const QVariant &email, const QVariant &salesTaxReg,
                              const QVariant &ntn);

// Writes the lines into the heading members of the signed-in state (Parent): BizName, BizAdd,
// BizTel, BizEMail, BizGST, BizNTN.
template<typename SignedInState>
void applyCompanyHeading(SignedInState &state, const CompanyHeading &heading)
{
    state.BizName = heading.name;
    state.BizAdd = heading.address;
    state.BizTel = heading.telephone;
    state.BizEMail = heading.email;
    state.BizGST = heading.gst;
    state.BizNTN = heading.ntn;
}

} // namespace meridex
