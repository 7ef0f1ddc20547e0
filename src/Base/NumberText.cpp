/*
 * Parses leading integers and hexadecimal texts leniently, caps digit-only fields, and appends
 * ints without building a temporary string. digitsUpTo relies on leadingInt's saturation to
 * compare any length of digits against its maximum.
 */
#include "NumberText.h"

#include <QString>

#include <array>
#include <charconv>
#include <limits>

namespace NumberText {

int leadingInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    constexpr long long limit = std::numeric_limits<int>::max();
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        // Clamping at INT_MAX + 1 keeps the value in range for either sign: "-99999999999" returns
        // INT_MIN and "99999999999" returns INT_MAX. A lone sign returns 0.
        if (value > limit + 1)
            value = limit + 1;
        ++i;
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(value > limit ? limit : value);
}

int hexValue(QStringView text)
{
    bool ok = false;
    const int value = text.toString().toInt(&ok, 16);
    return ok ? value : 0;
}

void appendInt(QString &text, int value)
{
    // Twelve bytes hold "-2147483648", the longest int text at eleven characters. to_chars writes
    // no terminator, so the length is taken from ptr.
    std::array<char, 12> digits{}; // a sign and ten digits
    const char *end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text += QLatin1StringView(digits.data(), end - digits.data());
}

QString digitsUpTo(QStringView text, int max)
{
    QString digits;
    // Non-digits are dropped wherever they stand and leading zeros are kept. For example, "1a2"
    // gives "12", and with max 50 "1a23" gives 123, which is above 50, so the result is "50".
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // leadingInt saturates, so a long run of digits cannot overflow.
    return leadingInt(digits) > max ? QString::number(max) : digits;
}

} // namespace NumberText
