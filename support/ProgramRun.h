#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs one of the project's programs as a user's shell would, and what an
// action file a user hands it looks like byte for byte.
namespace ProgramRun {

struct Outcome
{
    int status = -1; // -1: it crashed or did not end within the time
    QString out;
    QString err;

    QString explained() const
    {
        return QStringLiteral("status %1, out: %2, err: %3").arg(status).arg(out, err);
    }
};

// The program with its input closed, without a display, with the test's
// environment less `removed` and with `set` on top.
inline Outcome run(const QString &program, const QStringList &arguments,
                   const QMap<QString, QString> &set = {}, const QStringList &removed = {})
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("DISPLAY"));
    for (const QString &name : removed)
        variables.remove(name);
    for (auto variable = set.cbegin(); variable != set.cend(); ++variable)
        variables.insert(variable.key(), variable.value());
    process.setProcessEnvironment(variables);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// An action file of (time, [(servo ID, position)]) actions; the servos an
// action leaves out are unused in it.
inline QByteArray actionFile(const QList<QPair<int, QList<QPair<int, int>>>> &actions)
{
    constexpr int kSlots = 40;
    constexpr int kUnused = 0x5555;
    const auto appendWord = [](QByteArray &bytes, int value) {
        bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    };
    QByteArray bytes("ACT-40");
    appendWord(bytes, int(actions.size()));
    bytes.append(QByteArray(8, '\0'));
    for (const auto &[time, servos] : actions) {
        appendWord(bytes, time);
        bytes.append("\x55\x55", 2).append(QByteArray(4, '\0'));
        for (int slot = 0; slot < kSlots; ++slot) {
            int position = kUnused;
            for (const auto &[id, value] : servos)
                if (id == slot + 1)
                    position = value;
            appendWord(bytes, position);
            bytes.append(QByteArray(4, '\0'));
        }
    }
    return bytes;
}

} // namespace ProgramRun
