/*
 * Maps each JSON value's path to the line it starts on, reading the raw bytes once because
 * QJsonDocument keeps no positions. The constructor starts scanValue at the empty root path.
 * scanObject and scanArray build member and element paths and recurse through scanValue. step
 * keeps line in step with the byte offset at. Every scan returns false the moment the text runs
 * out, so last is left on the innermost value begun.
 */
#include "JsonLineMap.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// Deeper values are skipped unnamed: no scenario goes near this, and the
// scan's recursion stays shallow whatever the text.
constexpr int kDeepestNamed = 32;

} // namespace

JsonLineMap::JsonLineMap(const QByteArray &text) : text(text)
{
    scanValue(QString(), 0);
}

int JsonLineMap::lineOf(const QString &path) const
{
    QString enclosing = path;
    for (;;) {
        if (const auto found = lines.constFind(enclosing); found != lines.cend())
            return *found;
        if (enclosing.isEmpty())
            return 1;
        // The later of the last '.' and the last '[' marks the last step. When both are -1 the
        // path is a top-level key, whose parent is the root.
        const qsizetype cut = std::max(enclosing.lastIndexOf(u'.'), enclosing.lastIndexOf(u'['));
        enclosing = cut < 0 ? QString() : enclosing.left(cut);
    }
}

int JsonLineMap::lineAt(const QByteArray &text, qsizetype offset)
{
    const qsizetype end = std::clamp<qsizetype>(offset, 0, text.size());
    return static_cast<int>(QByteArrayView(text).first(end).count('\n')) + 1;
}

QString JsonLineMap::memberPath(const QString &object, const QString &key)
{
    return object.isEmpty() ? key : object + u'.' + key;
}

QString JsonLineMap::elementPath(const QString &array, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(array).arg(index);
}

// Each scan returns false when the text ends inside the value.
bool JsonLineMap::scanValue(const QString &path, int depth)
{
    skipSpace();
    if (atEnd())
        return false;
    // The first value at a path keeps its line. For a member, scanObject has already stored the
    // key's line, and the value's own line must not replace it.
    if (!lines.contains(path))
        lines.insert(path, line);
    last = path;
    switch (current()) {
    case '{':
        // Past the depth limit a container's own path is still recorded, but its contents are
        // skipped whole and get no paths.
        return depth < kDeepestNamed ? scanObject(path, depth + 1) : skipNested();
    case '[':
        return depth < kDeepestNamed ? scanArray(path, depth + 1) : skipNested();
    case '"':
        return skipString();
    default:
        return skipScalar();
    }
}

bool JsonLineMap::scanObject(const QString &path, int depth)
{
    step(); // {
    skipSpace();
    if (atEnd())
        return false;
    if (current() == '}') {
        step();
        return true;
    }
    for (;;) {
        skipSpace();
        const int keyLine = line;
        const std::optional<QString> key = readKey();
        if (!key)
            return false;
        const QString member = memberPath(path, *key);
        // Only the first duplicate is kept; the insert below then gives the path the later key's
        // line.
        if (lines.contains(member) && repeatedKey.isEmpty())
            repeatedKey = member;
        lines.insert(member, keyLine);
        last = member;
        skipSpace();
        if (atEnd())
            return false;
        step(); // :
        if (!scanValue(member, depth))
            return false;
        bool more = false;
        if (!stepPastSeparator(more))
            return false;
        if (!more)
            return true;
    }
}

bool JsonLineMap::stepPastSeparator(bool &more)
{
    skipSpace();
    if (atEnd())
        return false;
    more = current() == ',';
    step();
    return true;
}

bool JsonLineMap::scanArray(const QString &path, int depth)
{
    step(); // [
    skipSpace();
    if (atEnd())
        return false;
    if (current() == ']') {
        step();
        return true;
    }
    for (qsizetype index = 0;; ++index) {
        if (!scanValue(elementPath(path, index), depth))
            return false;
        bool more = false;
        if (!stepPastSeparator(more))
            return false;
        if (!more)
            return true;
    }
}

bool JsonLineMap::skipNested()
{
    // Entered on the opening bracket, so open becomes 1 on the first step. Strings are skipped
    // whole, so brackets inside them are not counted.
    int open = 0;
    while (!atEnd()) {
        const char c = current();
        if (c == '"') {
            if (!skipString())
                return false;
            continue;
        }
        step();
        if (c == '{' || c == '[')
            ++open;
        else if ((c == '}' || c == ']') && --open == 0)
            return true;
    }
    return false;
}

bool JsonLineMap::skipString()
{
    step(); // "
    while (!atEnd()) {
        const char c = current();
        step();
        if (c == '"')
            return true;
        if (c == '\\' && !atEnd())
            step();
    }
    return false;
}

bool JsonLineMap::skipScalar()
{
    while (!atEnd() && !QByteArrayView(",]} \t\r\n").contains(current()))
        step();
    return true;
}

// The key's text with its escapes undone, as QJsonDocument reads it.
std::optional<QString> JsonLineMap::readKey()
{
    const qsizetype start = at;
    if (atEnd() || current() != '"' || !skipString())
        return std::nullopt;
    const QByteArray quoted = text.mid(start, at - start);
    // Wrapping the quoted key in an array makes it a whole document that QJsonDocument parses,
    // undoing its escapes.
    return QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString();
}

void JsonLineMap::skipSpace()
{
    while (!atEnd() && QByteArrayView(" \t\r\n").contains(current()))
        step();
}

void JsonLineMap::step()
{
    if (current() == '\n')
        ++line;
    ++at;
}
