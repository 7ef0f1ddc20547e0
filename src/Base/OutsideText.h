#pragma once

#include <QString>
#include <QStringView>

// Text that came from outside the program (a file's name or cells, a
// scenario's keys and values, a device's strings) shown inside a message.
// Control characters, escape sequences and invisible format characters
// would otherwise steer the terminal or break the message's one line, and a
// huge text would bury the message: they are written out as escapes and the
// text is cut at a bound, ending in "…".
namespace OutsideText {

constexpr qsizetype kLongestShown = 80;
// A path is shown whole as far as the system lets one go (PATH_MAX).
constexpr qsizetype kLongestPath = 4096;

// The text with every control or format character written as an escape
// ("\n", "\t", "\e", "\x7f", "\u202e"), a backslash as "\\", cut after
// longest characters with "…".
QString escaped(QStringView text, qsizetype longest = kLongestShown);
// escaped() between the quotation marks the messages use: “text”.
QString quoted(QStringView text, qsizetype longest = kLongestShown);
// Only the control and format characters escaped, backslashes and length
// left alone: the last guard of a message made of the program's own words
// and outside parts already escaped, on its way to a terminal.
QString oneLine(QStringView text);

} // namespace OutsideText
