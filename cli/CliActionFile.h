#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An action file as the command-line tool uses it, read with the
// application's own reader.
struct CliActionFile
{
    struct Action
    {
        int number = 0;
        int time = 0;
        QString text;
        QByteArray moveFrame;
    };

    QList<Action> actions;
    QString error; // why the file could not be read; empty when it was

    static CliActionFile read(const QString &path);
    // The file's bytes, bounded as the action file readers are; nothing,
    // with the reason in error, when they cannot be read.
    static std::optional<QByteArray> readBytes(const QString &path, QString &error);
    // "cannot read “path”: reason", for any file the tool could not read.
    static QString cannotRead(const QString &path, const QString &reason);
};
