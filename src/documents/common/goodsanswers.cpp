/*
 * Asks the operator a question about the goods, or returns the kept answer to the same words,
 * after first dropping answers that no longer hold.
 */
#include "documents/common/goodsanswers.h"

#include "domain/session.h"
#include "domain/stockmark.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

namespace meridex {

QString GoodsAnswers::cancelLine()
{
    return QStringLiteral("\nCancel: nothing is written, and the next try asks again.");
}

std::optional<bool> GoodsAnswers::answer(QWidget *parent, const QString &question)
{
    // Read before the box opens, so a commit made while it is open drops the answer at the next
    // call. An empty count drops the answers too; two empty counts would otherwise compare equal.
    const std::optional<qint64> commits = SignedIn::connection().commits();
    if (const int moves = SignedIn::session().StockMovementMoves;
        moves != mSettingMoves || !commits || commits != mCommits) {
        mAnswers.clear();
        mSettingMoves = moves;
        mCommits = commits;
    }
    if (const auto kept = mAnswers.constFind(question); kept != mAnswers.constEnd())
        return *kept;
    switch (Messages::show(parent, question + cancelLine(), StockMark::questionTitle(),
                           Messages::Icon::Question, Messages::Buttons::YesNoCancel,
                           Messages::Answer::No)) {
    case Messages::Answer::Yes: mAnswers.insert(question, true); return true;
    case Messages::Answer::No: mAnswers.insert(question, false); return false;
    default: return std::nullopt;
    }
}

} // namespace meridex
