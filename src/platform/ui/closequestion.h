#pragma once

namespace meridex {

// A window whose closing asks about unsaved work ("Do you want to save the changes?").
//
// The main window asks every open window its question before it closes any, and before its own
// back-up question: askBeforeClosing() puts the question now, and a yes-to-close stands for the
// window's next close, which then asks nothing. When the close is called off at a later question
// the main window calls keepOpen(): the window stays as it is and its next close asks again.
class CloseQuestion
{
public:
    // True when the window may close: nothing unsaved, saved, or the operator chose not to save.
    // A window already answered is not asked again.
    bool askBeforeClosing();
    // The close that was asked for does not happen.
    void keepOpen();

protected:
    virtual ~CloseQuestion() = default;
    // For the window's own close (its close event, its Esc): the standing answer, used up, or
    // else the question now.
    bool mayCloseNow();
    // The window's question, put when it holds unsaved work, the window brought to the front
    // first (bringToFront, windowfront.h); true when it may close.
    virtual bool mayClose() = 0;

private:
    bool mAnswered = false;
};

} // namespace meridex
