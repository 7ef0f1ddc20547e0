#pragma once

#include <QString>

// One thing the explorer does, as plain data, so that a sequence replays
// exactly and prints as a fixed case: what kind of input, on which control
// of which place, with which numbers, and how each question it raises is
// answered ('Y' yes, 'N' no, 'E' escape; no past the end).
struct ExploreStep
{
    enum class Kind
    {
        Click,       // mouse press and release; a: where, in thousandths of the control
        Hold,        // press, held for b hold repeats, released; a: where
        Drag,        // press at a, move to b, release
        Keys,        // one key (a picks it) on the focused control
        Type,        // select all, type text, Return when b is 1
        AccessPress, // the accessible action a (by index in the control's list)
        AccessValue, // the accessible value set at a thousandths of the range
        AccessText,  // the accessible text replaced by text
        Board,       // the board changes: a 0 normal, 1 replies to reads b ms late, 2 unplugged, 3 plugged
    };

    // place: the screen (0 console, 1 robot console, 2 tool) or these.
    static constexpr int kTopBar = 3;
    static constexpr int kBoard = 4;

    Kind kind = Kind::Click;
    int place = 0;
    int control = 0; // index among the place's controls
    int a = 0;
    int b = 0;
    QString text;
    QString answers;
};
