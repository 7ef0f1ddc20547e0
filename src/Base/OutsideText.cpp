/*
 * Renders outside text for messages by walking it one code point at a time. Printable characters
 * are copied, while control, format, separator, lone-surrogate and unassigned ones are replaced
 * with escapes. The walk stops after a count of code points and adds an ellipsis. escaped, quoted
 * and oneLine differ only in whether backslashes are doubled and where the cut falls.
 */
#include "OutsideText.h"

namespace OutsideText {

namespace {

bool needsEscape(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph ||
           category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned;
}

QString escapeOf(char32_t c)
{
    switch (c) {
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    case U'\t':
        return QStringLiteral("\\t");
    case 0x1b:
        return QStringLiteral("\\e");
    default:
        break;
    }
    if (c < 0x100)
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

enum class Backslash
{
    Escaped,
    Kept,
};

QString shownOf(QStringView text, qsizetype longest, Backslash backslash)
{
    QString shown;
    // The reserve is only an estimate, since escapes make the result longer than the input.
    shown.reserve(std::min(text.size(), longest) + 1);
    qsizetype characters = 0;
    for (auto it = text.begin(); it != text.end();) {
        // The cut is checked before the next code point is read, so a text of exactly longest code
        // points ends without "…".
        if (characters == longest)
            return shown + u'…';
        // Whole code points, so that a cut never splits a surrogate pair.
        char32_t c = it->unicode();
        const auto start = it++;
        // A high surrogate with no low one after it stays a single unit, and its category then
        // decides whether it is escaped.
        if (QChar::isHighSurrogate(c) && it != text.end() && it->isLowSurrogate())
            c = QChar::surrogateToUcs4(*start, *it++);
        if (c == U'\\' && backslash == Backslash::Escaped)
            shown += QStringLiteral("\\\\");
        else if (needsEscape(c))
            shown += escapeOf(c);
        else
            shown.append(QStringView(start, it));
        ++characters;
    }
    return shown;
}

} // namespace

QString escaped(QStringView text, qsizetype longest)
{
    return shownOf(text, longest, Backslash::Escaped);
}

QString oneLine(QStringView text)
{
    // The bound is the UTF-16 length, which a count of code points never exceeds, so oneLine never
    // cuts.
    return shownOf(text, text.size(), Backslash::Kept);
}

QString quoted(QStringView text, qsizetype longest)
{
    return u'“' + escaped(text, longest) + u'”';
}

} // namespace OutsideText
