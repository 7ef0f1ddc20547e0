#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line of calyxor-cli, checked before anything touches a board.
struct CliArguments
{
    enum class Request
    {
        Command,
        Help, // the usage text on stdout, whatever else the line holds
        Version,
    };

    Request request = Request::Command;
    QString command;      // "dump", "list", "move", ...
    QStringList operands; // what follows the command, options removed
    bool useVirtualBoard = false;
    QString scenarioPath; // sets up the virtual board; implies useVirtualBoard
    bool printFrames = false;
    bool assumeYes = false;


    // nullopt with a message in error when the command line is wrong. A
    // request for help wins over anything else on the line, wrong or not.
    static std::optional<CliArguments> parse(const QStringList &arguments, QString &error);
    static QString usage();
    static QString version(); // "calyxor-cli 1.2.3"
};
