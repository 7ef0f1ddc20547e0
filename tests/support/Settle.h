#pragma once

#include <QCoreApplication>

// The screens hand what the user does to their logic once the input has
// returned (a question must not open inside a click or an assistive call):
// a test checks the outcome of an input after letting that happen.
inline void settle()
{
    QCoreApplication::processEvents();
}
