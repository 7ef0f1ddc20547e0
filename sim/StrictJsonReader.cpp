#include "StrictJsonReader.h"

#include "Base/OutsideText.h"

#include <algorithm>
#include <string_view>

namespace {

// Deeper values are not named: no scenario goes near this, and paths stay short.
constexpr qsizetype kDeepestNamed = 32;
// As deep as other JSON readers go: deeper nesting is no scenario, only a
// way to make the reader hold a value per byte.
constexpr qsizetype kDeepestNesting = 1024;
// Of a key inside a path and of the text a parse error quotes.
constexpr qsizetype kLongestKeyShown = 40;

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// The parser's words without its prefix and position (the message gives the
// line), with the text it last read quoted as outside text: it is the
// file's, and may be long or hold anything.
QString problemOf(std::string_view what)
{
    const auto column = what.find(", column ");
    const auto place = what.find(": ", column == std::string_view::npos ? 0 : column);
    const auto bracket = what.find("] ");
    if (column != std::string_view::npos && place != std::string_view::npos)
        what.remove_prefix(place + 2);
    else if (bracket != std::string_view::npos)
        what.remove_prefix(bracket + 2);
    std::string_view opening = "last read: '";
    auto start = what.find(opening);
    if (start == std::string_view::npos) {
        opening = "parsing '";
        start = what.find(opening);
    }
    if (start == std::string_view::npos)
        return QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()));
    start += opening.size();
    auto end = what.rfind("'; expected ");
    if (end == std::string_view::npos || end < start)
        end = what.ends_with('\'') ? what.size() - 1 : what.size();
    end = std::max(end, start);
    const auto part = [&what](std::size_t from, std::size_t to) {
        return QString::fromUtf8(what.data() + from, static_cast<qsizetype>(to - from));
    };
    return part(0, start - 1) + OutsideText::quoted(part(start, end), kLongestKeyShown) +
           OutsideText::escaped(part(std::min(end + 1, what.size()), what.size()));
}

} // namespace

StrictJsonReader::StrictJsonReader(QByteArrayView text, QString sought)
    : text(text.startsWith(kByteOrderMark) ? text.sliced(kByteOrderMark.size()) : text),
      sought(std::move(sought))
{
}

bool StrictJsonReader::read()
{
    const char *begin = text.data();
    reached = begin;
    counted = begin;
    const Cursor first(begin, &reached);
    const Cursor last(begin + text.size(), &reached);
    return Json::sax_parse(first, last, this) && !refused;
}

QString StrictJsonReader::memberPath(const QString &object, const std::string &key)
{
    const QString shown = OutsideText::escaped(
        QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), kLongestKeyShown);
    return object.isEmpty() ? shown : object + u'.' + shown;
}

QString StrictJsonReader::elementPath(const QString &array, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(array).arg(index);
}

// --- the events

bool StrictJsonReader::null()
{
    return scalar(nullptr);
}

bool StrictJsonReader::boolean(bool value)
{
    return scalar(value);
}

bool StrictJsonReader::number_integer(Json::number_integer_t value)
{
    return scalar(value);
}

bool StrictJsonReader::number_unsigned(Json::number_unsigned_t value)
{
    return scalar(value);
}

bool StrictJsonReader::number_float(Json::number_float_t value, const Json::string_t &)
{
    return scalar(value);
}

bool StrictJsonReader::string(Json::string_t &value)
{
    return scalar(std::move(value));
}

// Only binary formats have these.
bool StrictJsonReader::binary(Json::binary_t &)
{
    return false;
}

bool StrictJsonReader::start_object(std::size_t)
{
    return container(Json::object());
}

bool StrictJsonReader::start_array(std::size_t)
{
    return container(Json::array());
}

bool StrictJsonReader::end_object()
{
    return close();
}

bool StrictJsonReader::end_array()
{
    return close();
}

bool StrictJsonReader::key(Json::string_t &name)
{
    Open &object = open.last();
    const int line = currentLine();
    const bool named = object.named && open.size() <= kDeepestNamed;
    pendingPath = named ? memberPath(object.path, name) : object.path;
    if (object.value->contains(name))
        return refuse(pendingPath, line, QStringLiteral("given twice in one object"));
    began(pendingPath, named, line);
    pendingMember = &(*object.value)[std::move(name)];
    return true;
}

bool StrictJsonReader::parse_error(std::size_t position, const std::string &,
                                   const Json::exception &error)
{
    // The position counts the byte the parser stumbled on, or the end.
    const qsizetype offending =
        std::clamp<qsizetype>(static_cast<qsizetype>(position) - 1, 0, text.size());
    failedLine = lineBefore(text.data() + offending);
    why = QStringLiteral("not valid JSON (%1)").arg(problemOf(error.what()));
    return false;
}

// --- building the document

bool StrictJsonReader::scalar(Json value)
{
    QString path;
    bool named = false;
    slot(std::move(value), path, named);
    return true;
}

bool StrictJsonReader::container(Json value)
{
    QString path;
    bool named = false;
    Json *placed = slot(std::move(value), path, named);
    if (open.size() >= kDeepestNesting)
        return refuse(path, currentLine(),
                      QStringLiteral("nested more than %1 deep").arg(kDeepestNesting));
    open.append({placed, path, named});
    return true;
}

bool StrictJsonReader::close()
{
    open.removeLast();
    return true;
}

StrictJsonReader::Json *StrictJsonReader::slot(Json value, QString &path, bool &named)
{
    if (open.isEmpty()) {
        root = std::move(value);
        named = true;
        began(path, named, currentLine());
        return &root;
    }
    Open &parent = open.last();
    if (parent.value->is_object()) {
        path = pendingPath;
        named = parent.named && open.size() <= kDeepestNamed;
        *pendingMember = std::move(value);
        return pendingMember;
    }
    named = parent.named && open.size() <= kDeepestNamed;
    path = named ? elementPath(parent.path, parent.elements) : parent.path;
    ++parent.elements;
    began(path, named, currentLine());
    parent.value->push_back(std::move(value));
    return &parent.value->back();
}

// --- where the text stands

void StrictJsonReader::began(const QString &path, bool named, int line)
{
    if (!named)
        return;
    lastPath = path;
    // The first value whose path is the sought one or the deepest that
    // encloses it; a path encloses those that go on with '.' or '['.
    const bool encloses = path.isEmpty() || path == sought ||
                          (sought.startsWith(path) && sought.size() > path.size() &&
                           (sought[path.size()] == u'.' || sought[path.size()] == u'['));
    if (encloses && path.size() > foundDepth) {
        foundDepth = path.size();
        foundLine = line;
    }
}

int StrictJsonReader::currentLine()
{
    return lineBefore(reached);
}

int StrictJsonReader::lineBefore(const char *end)
{
    if (end < counted) {
        counted = text.data();
        countedLine = 1;
    }
    countedLine += static_cast<int>(
        std::count(counted, end, '\n')); // the lines are counted once, as the parser goes
    counted = end;
    return countedLine;
}

bool StrictJsonReader::refuse(const QString &path, int line, const QString &problem)
{
    lastPath = path;
    failedLine = line;
    why = problem;
    refused = true;
    return false;
}
