#pragma once

#include <QString>
#include <QStringView>

// Reading numbers out of texts the way the board's users type them: a text
// contributes the integer at its start ("85 °" is 85, "12号" is 12), and a
// text with no number at its start counts as 0.
namespace NumberText {

// Optional blanks, an optional sign, then decimal digits; 0 when none.
// Saturates at the limits of int instead of overflowing.
int leadingInt(QStringView text);

// Hexadecimal digits of the whole text ("ff" is 255); 0 on any other character.
int hexValue(QStringView text);

// A field that takes only digits: the digits of text, in order, with a
// number past max made max; empty when text has no digit.
QString digitsUpTo(QStringView text, int max);

// Appends value in decimal digits without building a text of its own on
// the way, for the long texts made of many numbers.
void appendInt(QString &text, int value);

} // namespace NumberText
