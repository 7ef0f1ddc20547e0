#pragma once

#include "JsonLineMap.h"
#include "VirtualBoardScenario.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// Reads a scenario from the text of its file, checking every field; stops at
// the first one it cannot use, with a message of the form
// "FILE:LINE: FIELD: PROBLEM".
class VirtualBoardScenarioReader
{
public:
    VirtualBoardScenarioReader(const QByteArray &text, const QString &fileName);

    std::optional<VirtualBoardScenario> read();
    QString error() const { return message; }

private:
    struct ServoEntry
    {
        int id = 0; // the one it answers to
        VirtualBoard::Servo servo;
    };

    // How the entries of a list are read: each is an object of known keys,
    // and none repeats the value of the unique field.
    template <typename Entry> struct EntryReading
    {
        QStringList knownKeys;
        bool (VirtualBoardScenarioReader::*read)(const QJsonObject &fields, const QString &path,
                                                 Entry &entry);
        int Entry::*uniqueField;
        QString uniqueKey;
    };

    // --- the parts; an undefined value is a part left out.
    bool readTop(const QJsonValue &top, VirtualBoardScenario &scenario);
    bool readServos(const QJsonValue &value, VirtualBoardScenario &scenario);
    bool readFaults(const QJsonValue &value, VirtualBoardScenario &scenario);
    bool readUnplug(const QJsonValue &value, const QString &path,
                    std::optional<VirtualBoardScenario::Unplug> &unplug);
    template <typename Entry>
    bool readEntries(const QJsonValue &value, const QString &path,
                     const EntryReading<Entry> &reading, QList<Entry> &target);

    // --- the entries
    bool readServo(const QJsonObject &fields, const QString &path, ServoEntry &entry);
    bool readServoState(const QJsonObject &fields, const QString &path, VirtualBoard::Servo &servo);
    bool readServoSettings(const QJsonObject &fields, const QString &path,
                           VirtualBoard::Servo &servo);
    bool readReplyDrop(const QJsonObject &fields, const QString &path,
                       VirtualBoardScenario::ReplyDrop &drop);
    bool readReplyDelay(const QJsonObject &fields, const QString &path,
                        VirtualBoardScenario::ReplyDelay &delay);
    bool readStepRefusal(const QJsonObject &fields, const QString &path,
                         VirtualBoardScenario::StepRefusal &refusal);

    // --- fields: each leaves the target as it is when the key is absent,
    // and returns false once a message is set.
    bool object(const QJsonValue &value, const QString &path, const QStringList &knownKeys,
                QJsonObject &target);
    bool list(const QJsonValue &value, const QString &path, QJsonArray &target);
    bool present(const QJsonObject &object, const QString &path, const QString &key);
    bool number(const QJsonObject &object, const QString &path, const QString &key, int low,
                int high, int &target);
    bool number(const QJsonObject &object, const QString &path, const QString &key, int low,
                int high, std::optional<int> &target);
    bool replyCommand(const QJsonObject &object, const QString &path, int &target);
    bool flag(const QJsonObject &object, const QString &path, const QString &key, bool &target);
    bool choice(const QJsonObject &object, const QString &path, const QString &key,
                const std::map<QString, int> &choices, int &target);
    bool text(const QJsonObject &object, const QString &path, const QString &key, QString &target);
    bool alarms(const QJsonObject &object, const QString &path, const QString &key, int &flags);
    // A servo or a command is listed once only; seen holds the paths of those listed before.
    bool firstTime(std::map<int, QString> &seen, int value, const QString &path,
                   const QString &what);

    void syntaxError(const QJsonParseError &parseError);
    bool fail(const QString &path, const QString &problem);
    static QString fieldName(const QString &path);

    QByteArray source;
    QString fileName;
    std::optional<JsonLineMap> lines;
    QString message;
};
