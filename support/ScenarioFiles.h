#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// The ready virtual-board scenarios, and scenario files written for a test.
namespace ScenarioFiles {

// Every ready scenario's path, by name.
inline QStringList readyScenarios()
{
    const QDir folder(QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios"));
    QStringList paths;
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files))
        paths.append(folder.filePath(name));
    return paths;
}

// text as the file name in folder; the test stops when it cannot be written.
inline QString write(const QTemporaryDir &folder, const QString &name, const QByteArray &text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace ScenarioFiles
