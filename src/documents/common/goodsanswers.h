#pragma once

#include <QHash>
#include <QString>
#include <optional>

class QWidget;

namespace meridex {

// The operator's answers to the questions about the goods ("Inventory Movement", the question
// icon, Yes, No and Cancel, No on Enter, the question's Yes and No lines followed by cancelLine())
// asked for the document on show, each kept by its question's words: a save
// refused for another reason, or made again for the question of a conversion made with it, does
// not ask it again, while the same words are asked, the company's setting has not moved since
// it was given (moved and moved back, the words are the same but the answer no longer holds:
// Session::StockMovementMoves) and nothing was committed to the data file since (an answer holds
// for the documents as they stood when it was given: Connection::commits). The window forgets
// them once the document is saved or another is shown.
class GoodsAnswers
{
public:
    // The answer to question: the one kept, or the operator's over parent. nullopt: Cancel,
    // Escape or the box closed (nothing is kept, and nothing may be written).
    std::optional<bool> answer(QWidget *parent, const QString &question);
    void forget() { mAnswers.clear(); }
    // What Cancel does, the box's last line: "Cancel: nothing is written, and the next try asks
    // again."
    static QString cancelLine();

private:
    QHash<QString, bool> mAnswers;
    int mSettingMoves = 0;          // Session::StockMovementMoves when they were given
    std::optional<qint64> mCommits; // the data file's commits when they were given
};

} // namespace meridex
