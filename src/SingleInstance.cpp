#include "SingleInstance.h"

#include <QLocalSocket>
#include <QLoggingCategory>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "calyxor.instance", QtInfoMsg)

namespace {

constexpr int kConnectTimeoutMs = 500;
const QByteArray kReopenRequest = QByteArrayLiteral("reopen\n");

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

bool SingleInstance::handOverToRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(channelName());
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kReopenRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> reopen)
{
    onReopen = std::move(reopen);
    // A channel left behind by a crashed instance would refuse the name.
    QLocalServer::removeServer(channelName());
    if (!server.listen(channelName())) {
        qCWarning(lcInstance) << "cannot listen for later starts:" << server.errorString();
        return false;
    }
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith(kReopenRequest.trimmed()) && onReopen)
                    onReopen();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}
