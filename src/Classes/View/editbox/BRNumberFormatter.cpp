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
    // Digits only: no sign, no letters, no digits of other scripts.
    if (!std::all_of(partial.begin(), partial.end(), isAsciiDigit))
        return false;
    bool ok = false;
    const quint64 value = partial.toULongLong(&ok);
    return ok && value <= max;
}

QValidator::State BRNumberFormatter::validate(QString &input, int &) const
{
    return isPartialStringValid(input, current) ? Acceptable : Invalid;
}
