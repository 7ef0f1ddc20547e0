#pragma once

#include <QString>
#include <QStringList>

// What calyxor's command line asks for. The program takes no arguments of
// its own besides help, version and quit; Qt's options (-platform, -style, ...)
// are taken out by QApplication, so whatever is left after it is a mistake
// the user should hear about rather than a setting silently ignored.
class AppCommandLine
{
public:
    enum class Request
    {
        Start,
        Help,
        Version,
        Quit,    // ask the running instance to quit
        Unknown, // see unknownArgument
    };

    // The arguments after the program's name. Help and version win over
    // anything else on the line, so they can be answered before QApplication
    // needs a display. Quit stands alone: beside anything else (Qt's options,
    // which QApplication takes out first) it is not read as a quit.
    explicit AppCommandLine(const QStringList &arguments);

    Request request() const { return asked; }
    QString unknownArgument() const { return unknown; }

    static QString usage();
    static QString version(); // "calyxor 1.2.3"

private:
    Request asked = Request::Start;
    QString unknown;
};
