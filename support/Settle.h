#pragma once

#include <QCoreApplication>

// The screens hand what the user does to their logic once the input has
// returned (a question must not open inside a click or an assistive call),
// and that may hand on once more (a tab press asks before leaving a running
// motor): a test checks the outcome of an input after letting that happen.
// Each round delivers what the round before it posted.
inline void settle()
{
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round)
        QCoreApplication::processEvents();
}
