#pragma once

#include <QtGlobal>

// What the console logic asks of the link indicator.
class KvLinkView
{
public:
    virtual ~KvLinkView() = default;

    // The USB link came or went: its indicator, label and pulse.
    virtual void showLinkState(bool connected) = 0;
    // A board is attached but cannot be opened (no permission): the link
    // label says so until it is gone or opened.
    virtual void showBoardUnusable(bool unusable) { Q_UNUSED(unusable); }
};
