#pragma once

// Told by the top bar that the user picked another screen tab.
class KvTopBlackViewDelegate
{
public:
    virtual ~KvTopBlackViewDelegate() = default;
    virtual void selectTitleIndex(int index) = 0;
};
