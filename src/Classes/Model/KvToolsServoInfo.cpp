/*
 * Converts servo settings texts between a low and high byte pair and a decimal number, and between
 * decimal and binary digits, always by way of plain integers.
 */
#include "KvToolsServoInfo.h"

#include "Api/BoardReplies.h"
#include "Base/NumberText.h"

namespace KvTools {

QString returnNum16ToNum10WithLow(const QString &low, const QString &high)
{
    const auto byteOf = [](const QString &text) {
        // Only the low eight bits of each number count, so "300" is taken as 44.
        return static_cast<quint8>(NumberText::leadingInt(text) & 0xFF);
    };
    return QString::number(BoardReplies::settingsWord(byteOf(low), byteOf(high)));
}

QString convertBinarySystemFromDecimalSystem(const QString &decimal)
{
    // A negative number wraps to its unsigned value, so its binary text shows the wrapped bits.
    const auto value = static_cast<unsigned int>(NumberText::leadingInt(decimal));
    return QString::number(value, 2);
}

QString convertDecimalSystemFromBinarySystem(const QString &binary)
{
    qulonglong value = 0;
    for (const QChar digit : binary) {
        // Reading stops at the first character that is not 0 or 1, so "10x1" gives 2.
        if (digit != u'0' && digit != u'1')
            break;
        value = (value << 1) | (digit == u'1' ? 1U : 0U);
    }
    return QString::number(value);
}

} // namespace KvTools
