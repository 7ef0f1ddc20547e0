#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <iterator>
#include <string>

// Reads a JSON text strictly, as the standard writes it. Lax readers take
// "1.", "\x41", NaN, 01 or a trailing comma, and let a key given twice in one
// object pass with the later value winning; here each is refused where it
// stands. A UTF-8 byte-order mark in front is skipped before anything reads
// the text, so that it moves no line and switches no check off.
//
// On the way the reader knows the path ("servos[3].position") and the line of
// every value, which the parser's events do not tell: a message about a value
// names both. Asked for one path, it finds that value's line; a second read
// that looks for one path keeps no table of every value's line, whose paths
// would outgrow the text many times over.
class StrictJsonReader
{
public:
    using Json = nlohmann::json;

    // sought: the path whose line soughtLine() tells after the read.
    explicit StrictJsonReader(QByteArrayView text, QString sought = {});

    // False when the text is not well formed; errorLine(), errorPath() and
    // problem() then tell why.
    bool read();
    const Json &document() const { return root; }
    int errorLine() const { return failedLine; }
    // The path of the last value the text began before it went wrong.
    QString errorPath() const { return lastPath; }
    // "not valid JSON (the parser's words)", "given twice in one object", ...
    QString problem() const { return why; }
    // The line (from 1) of the sought value or, when it is absent, of the
    // nearest value that encloses it.
    int soughtLine() const { return foundLine; }

    // Keys go into paths escaped and cut, as text from outside is shown.
    static QString memberPath(const QString &object, const std::string &key);
    static QString elementPath(const QString &array, qsizetype index);

    // --- nlohmann's SAX interface, called by the parser
    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t &text);
    bool string(Json::string_t &value);
    bool binary(Json::binary_t &value);
    bool start_object(std::size_t elements);
    bool key(Json::string_t &name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string &lastToken,
                     const Json::exception &error);

    // The text as the parser reads it, noting the last byte it took: the
    // events carry no position, and the line of a value is the line of the
    // last byte its token ended on.
    class Cursor
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char *;
        using reference = const char &;

        Cursor(const char *at, const char **reached) : at(at), reached(reached) {}
        reference operator*() const
        {
            *reached = at;
            return *at;
        }
        Cursor &operator++()
        {
            ++at;
            return *this;
        }
        Cursor operator++(int)
        {
            Cursor before = *this;
            ++at;
            return before;
        }
        friend bool operator==(const Cursor &a, const Cursor &b) { return a.at == b.at; }

    private:
        const char *at;
        const char **reached;
    };

private:
    // A list or an object being read.
    struct Open
    {
        Json *value;
        QString path;
        bool named;
        qsizetype elements = 0;
    };

    bool scalar(Json value);
    bool container(Json value);
    bool close();
    // The slot the next value goes into, and its path and whether it is named.
    Json *slot(Json value, QString &path, bool &named);
    void began(const QString &path, bool named, int line);
    // The line of the last byte the parser took, not counting that byte:
    // after a number it has read one byte past, which may end the line.
    int currentLine();
    int lineBefore(const char *end);
    bool refuse(const QString &path, int line, const QString &problem);

    QByteArrayView text;
    QString sought;
    const char *reached = nullptr;
    const char *counted = nullptr;
    int countedLine = 1;

    Json root;
    QList<Open> open;
    Json *pendingMember = nullptr;
    QString pendingPath;

    QString lastPath;
    int failedLine = 1;
    QString why;
    bool refused = false;
    int foundLine = 1;
    qsizetype foundDepth = -1;
};
