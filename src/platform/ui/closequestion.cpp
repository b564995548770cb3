/*
 * Keeps a yes given ahead until the close that uses it.
 */
#include "platform/ui/closequestion.h"

namespace meridex {

bool CloseQuestion::askBeforeClosing()
{
    if (!mAnswered)
        mAnswered = mayClose();
    return mAnswered;
}

void CloseQuestion::keepOpen()
{
    mAnswered = false;
}

bool CloseQuestion::mayCloseNow()
{
    if (mAnswered) {
        // One answer covers one close; the next asks again.
        mAnswered = false;
        return true;
    }
    return mayClose();
}

} // namespace meridex
