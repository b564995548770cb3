/*
 * Writes the stock year before signing in to it, then reloads the cached item list and clears the
 * responder, so tests start without messages.
 */
#include "stockwindowfixture.h"

#include "shell/parent.h"

namespace meridex {

void StockWindowFixture::SetUp()
{
    DocumentWindowFixture::SetUp();
    QString error;
    ASSERT_TRUE(test::writeStockYear(db(), year, &error)) << error.toStdString();
    ASSERT_NE(signIn(1, QStringLiteral("admin"), test::StockYear::Company, test::StockYear::Year),
              nullptr)
        << responder.lastText().toStdString();
    parent()->reloadItemList();
    responder.clear();
}

} // namespace meridex
