#pragma once

#include <QLocalServer>
#include <QObject>

#include <functional>

// One Calyxor per user: starting the program again while it runs brings
// the running program's window back (the desktop's way of re-opening an
// application) instead of starting a second one that would fight the
// first for the board.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The channel's name: per user; CALYXOR_INSTANCE_NAME overrides it (tests).
    static QString channelName();

    explicit SingleInstance(QObject *parent = nullptr);

    // True when another instance runs and was asked to show its window;
    // this process should then end.
    bool handOverToRunningInstance();
    // Listens for later starts; reopen runs on the main thread for each.
    bool listen(std::function<void()> reopen);

private:
    QLocalServer server;
    std::function<void()> onReopen;
};
