#pragma once

#include "documents/common/documentwindowfixture.h"
#include "stockyear.h"

namespace meridex {

// Signed in as the administrator to company 1 and the stock year (test::StockYear), with the
// cached item list loaded; print-outs are laid out into `printed`.
class StockWindowFixture : public DocumentWindowFixture
{
protected:
    StockWindowFixture() { mSignInAtStart = false; }
    void SetUp() override;

    test::StockYear year;
};

} // namespace meridex
