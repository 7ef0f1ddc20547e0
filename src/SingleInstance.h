#pragma once

#include <QLocalServer>
#include <QObject>

#include <functional>

class QLocalSocket;

// One Calyxor per user: starting the program again while it runs brings
// the running program's window back (the desktop's way of re-opening an
// application) instead of starting a second one that would fight the
// first for the board. A start with --quit asks the running one to quit.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The channel's name: per user; CALYXOR_INSTANCE_NAME overrides it (tests).
    static QString channelName();

    // What a later start asks of the running instance.
    enum class Request
    {
        Reopen,
        Quit,
    };

    explicit SingleInstance(QObject *parent = nullptr);

    // True when another instance runs and was handed the request; this
    // process should then end.
    bool handOverToRunningInstance(Request request = Request::Reopen);
    // Listens for later starts; reopen or quit runs on the main thread for
    // each request.
    bool listen(std::function<void()> reopen, std::function<void()> quit = {});

private:
    void readRequest(QLocalSocket *socket);

    QLocalServer server;
    std::function<void()> onReopen;
    std::function<void()> onQuit;
};
