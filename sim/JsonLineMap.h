#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// Where the values of a JSON text stand, so that a message about a value
// can name its line. A value is named by its path: "servos[3].position"; the
// line of an object's member is the line of its key. QJsonDocument keeps no
// positions, hence this second look at the text.
//
// The text is one that QJsonDocument accepted, or the part of one before
// the place it refused: the scan trusts the grammar and stops at the end,
// where lastPath() tells the value it was in.
class JsonLineMap
{
public:
    explicit JsonLineMap(const QByteArray &text);

    // The line (from 1) of the value at the path or, when it is absent, of
    // the nearest value that encloses it.
    int lineOf(const QString &path) const;
    // The path of the last value the scan began.
    QString lastPath() const { return last; }
    // The first key given twice in one object, which QJsonDocument lets
    // pass, the later value winning; empty when there is none.
    QString repeatedKeyPath() const { return repeatedKey; }

    // The line of a byte offset into the text.
    static int lineAt(const QByteArray &text, qsizetype offset);
    static QString memberPath(const QString &object, const QString &key);
    static QString elementPath(const QString &array, qsizetype index);

private:
    bool scanValue(const QString &path, int depth);
    bool scanObject(const QString &path, int depth);
    bool scanArray(const QString &path, int depth);
    // After a member or an element: the ',' or the closing bracket that
    // follows is passed; more tells which. False at the end of the text.
    bool stepPastSeparator(bool &more);
    bool skipNested();
    bool skipString();
    bool skipScalar();
    std::optional<QString> readKey();
    void skipSpace();
    bool atEnd() const { return at >= text.size(); }
    char current() const { return text[at]; }
    void step();

    QByteArray text;
    qsizetype at = 0;
    int line = 1;
    QHash<QString, int> lines;
    QString last;
    QString repeatedKey;
};
