#include "documents/common/goodsanswers.h"

#include "domain/session.h"
#include "domain/stockmark.h"
#include "platform/ui/messages.h"

namespace meridex {

std::optional<bool> GoodsAnswers::answer(QWidget *parent, const QString &question)
{
    if (const int moves = SignedIn::session().StockMovementMoves; moves != mSettingMoves) {
        mAnswers.clear();
        mSettingMoves = moves;
    }
    if (const auto kept = mAnswers.constFind(question); kept != mAnswers.constEnd())
        return *kept;
    switch (Messages::show(parent, question, StockMark::questionTitle(), Messages::Icon::None,
                           Messages::Buttons::YesNoCancel, Messages::Answer::No)) {
    case Messages::Answer::Yes: mAnswers.insert(question, true); return true;
    case Messages::Answer::No: mAnswers.insert(question, false); return false;
    default: return std::nullopt;
    }
}

} // namespace meridex
