#include "BRNumberFormatter.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Whether partial is original with one run of characters taken out (or unchanged).
bool isDeletion(const QString &partial, const QString &original)
{
    if (partial.size() > original.size())
        return false;
    qsizetype prefix = 0;
    while (prefix < partial.size() && partial[prefix] == original[prefix])
        ++prefix;
    const qsizetype rest = partial.size() - prefix;
    return QStringView(partial).right(rest) == QStringView(original).right(rest);
}

} // namespace

BRNumberFormatter::BRNumberFormatter(QObject *parent) : QValidator(parent) {}

bool BRNumberFormatter::isPartialStringValid(const QString &partial, const QString &original) const
{
    if (isDeletion(partial, original))
        return true;
    QStringView digits(partial);
    const bool negative = min < 0 && digits.startsWith(u'-');
    if (negative)
        digits = digits.mid(1);
    // Digits only: no other sign, no letters, no digits of other scripts.
    if (!std::all_of(digits.begin(), digits.end(), isAsciiDigit))
        return false;
    if (digits.isEmpty())
        return negative; // the sign is typed first
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok);
    // The magnitude of min, without overflowing at the lowest qint64.
    const quint64 lowest = quint64(-(min + 1)) + 1;
    return ok && value <= (negative ? lowest : max);
}

QValidator::State BRNumberFormatter::validate(QString &input, int &) const
{
    return isPartialStringValid(input, current) ? Acceptable : Invalid;
}
