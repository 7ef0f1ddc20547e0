#include "SingleInstance.h"

#include <QLocalSocket>
#include <QLoggingCategory>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "calyxor.instance", QtInfoMsg)

namespace {

constexpr int kConnectTimeoutMs = 500;
// One line per request.
const QByteArray kReopenRequest = QByteArrayLiteral("reopen\n");
const QByteArray kQuitRequest = QByteArrayLiteral("quit\n");
// Longer than any request: a peer that sends more is not one of ours.
constexpr qint64 kLongestRequest = 64;

} // namespace

QString SingleInstance::channelName()
{
    const QString chosen = qEnvironmentVariable("CALYXOR_INSTANCE_NAME");
    return chosen.isEmpty() ? QStringLiteral("calyxor-%1").arg(getuid()) : chosen;
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
    // Only this user may reach the channel.
    server.setSocketOptions(QLocalServer::UserAccessOption);
}

bool SingleInstance::handOverToRunningInstance(Request request)
{
    QLocalSocket socket;
    socket.connectToServer(channelName());
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(request == Request::Quit ? kQuitRequest : kReopenRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> reopen, std::function<void()> quit)
{
    onReopen = std::move(reopen);
    onQuit = std::move(quit);
    // A channel left behind by a crashed instance would refuse the name.
    QLocalServer::removeServer(channelName());
    if (!server.listen(channelName())) {
        qCWarning(lcInstance) << "cannot listen for later starts:" << server.errorString();
        return false;
    }
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readRequest(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    // A request may arrive in pieces: it counts once its line is whole.
    if (!socket->canReadLine() && socket->bytesAvailable() < kLongestRequest)
        return;
    const QByteArray line = socket->readLine(kLongestRequest);
    socket->disconnectFromServer();
    if (line == kQuitRequest) {
        if (onQuit)
            onQuit();
    } else if (line == kReopenRequest) {
        if (onReopen)
            onReopen();
    } else {
        qCWarning(lcInstance) << "unknown request from a later start ignored";
    }
}
