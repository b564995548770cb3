#pragma once

#include "documents/common/documentwindowfixture.h"
#include "documents/common/printouts.h"
#include "documents/journal/generaljournal.h"

namespace meridex {

// Signed in as the administrator with the cached account list loaded; opens the journal
// voucher window the way the menu does and types into its grid as an operator would.
class JournalWindowFixture : public DocumentWindowFixture
{
protected:
    void SetUp() override;

    GeneralJournal *openJournal();
    void loadAccountList();

    // Starts editing a cell, types text and presses Enter. Returns false when the edit did not
    // start (the grid refused it).
    bool typeCell(GeneralJournal *window, int row, int column, const QString &text);
    // Types a whole line: account code and either a debit or a credit.
    void typeLine(GeneralJournal *window, int row, const QString &code, const QString &debit,
                  const QString &credit, const QString &narration = {});
    // Saves a balanced voucher through the window (Save button) and returns its TranNo.
    qint64 saveVoucher(GeneralJournal *window, const QString &desc, double amount,
                       bool cancelled = false);
};

} // namespace meridex
