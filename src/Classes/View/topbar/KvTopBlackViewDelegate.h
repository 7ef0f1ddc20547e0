#pragma once

// Told by the top bar that the user picked another screen tab, and asked
// first whether tabs may be pressed now: the top bar knows nothing of the
// link that may forbid it.
class KvTopBlackViewDelegate
{
public:
    virtual ~KvTopBlackViewDelegate() = default;
    // False (after telling the user why) when a press of a tab must do
    // nothing now; sameTab: the tab pressed is the one shown.
    virtual bool mayPressTab(bool sameTab) { return !sameTab; }
    virtual void selectTitleIndex(int index) = 0;
};
