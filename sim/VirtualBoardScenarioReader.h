#pragma once

#include "StrictJsonReader.h"
#include "VirtualBoardScenario.h"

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
    using Json = StrictJsonReader::Json;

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
        bool (VirtualBoardScenarioReader::*read)(const Json &fields, const QString &path,
                                                 Entry &entry);
        int Entry::*uniqueField;
        QString uniqueKey;
    };

    // --- the parts; a null pointer is a part left out.
    bool readTop(const Json &top, VirtualBoardScenario &scenario);
    bool readServos(const Json *value, VirtualBoardScenario &scenario);
    bool readFaults(const Json *value, VirtualBoardScenario &scenario);
    bool readUnplug(const Json *value, const QString &path,
                    std::optional<VirtualBoardScenario::Unplug> &unplug);
    template <typename Entry>
    bool readEntries(const Json *value, const QString &path, const EntryReading<Entry> &reading,
                     QList<Entry> &target);

    // --- the entries
    bool readServo(const Json &fields, const QString &path, ServoEntry &entry);
    bool readServoState(const Json &fields, const QString &path, VirtualBoard::Servo &servo);
    bool readServoSettings(const Json &fields, const QString &path, VirtualBoard::Servo &servo);
    bool readReplyDrop(const Json &fields, const QString &path,
                       VirtualBoardScenario::ReplyDrop &drop);
    bool readReplyDelay(const Json &fields, const QString &path,
                        VirtualBoardScenario::ReplyDelay &delay);
    bool readStepRefusal(const Json &fields, const QString &path,
                         VirtualBoardScenario::StepRefusal &refusal);

    // --- fields: each leaves the target as it is when the key is absent,
    // and returns false once a message is set.
    bool object(const Json &value, const QString &path, const QStringList &knownKeys);
    bool list(const Json &value, const QString &path);
    bool present(const Json &object, const QString &path, const QString &key);
    bool number(const Json &object, const QString &path, const QString &key, int low, int high,
                int &target);
    bool number(const Json &object, const QString &path, const QString &key, int low, int high,
                std::optional<int> &target);
    bool replyCommand(const Json &object, const QString &path, int &target);
    bool flag(const Json &object, const QString &path, const QString &key, bool &target);
    bool choice(const Json &object, const QString &path, const QString &key,
                const std::map<QString, int> &choices, int &target);
    bool text(const Json &object, const QString &path, const QString &key, QString &target);
    bool alarms(const Json &object, const QString &path, const QString &key, int &flags);
    // A servo or a command is listed once only; seen holds the paths of those listed before.
    bool firstTime(std::map<int, QString> &seen, int value, const QString &path,
                   const QString &what);

    bool fail(const QString &path, const QString &problem);
    bool failAt(int line, const QString &path, const QString &problem);
    static QString fieldName(const QString &path);

    QByteArray source;
    QString fileName;
    QString message;
};
