#pragma once

// Told when the user picks another segment of a KvSegmentedControl.
class KvSegmentedControlDelegate
{
public:
    virtual ~KvSegmentedControlDelegate() = default;
    virtual void selectTitleIndex(int index) = 0;
};
