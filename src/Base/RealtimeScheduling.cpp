#include "RealtimeScheduling.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcRealtime, "calyxor.realtime", QtInfoMsg)

namespace {

#ifdef Q_OS_LINUX

const QString kRtkitService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kRtkitPath = QStringLiteral("/org/freedesktop/RealtimeKit1");

pid_t callingThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// RealtimeKit grants nothing to a process without this bound, and it is
// the guard against a real-time thread that never sleeps.
bool limitRealtimeCpu()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTTIME, &limit) == 0 && limit.rlim_max != RLIM_INFINITY
        && limit.rlim_max <= rlim_t(RealtimeScheduling::kRealtimeCpuLimitUs)
        && limit.rlim_cur == limit.rlim_max)
        return true;
    limit.rlim_cur = limit.rlim_max = rlim_t(RealtimeScheduling::kRealtimeCpuLimitUs);
    return ::setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

bool setFifoDirectly()
{
    sched_param parameter{};
    parameter.sched_priority = RealtimeScheduling::kFifoPriority;
    return ::sched_setscheduler(callingThreadId(), SCHED_FIFO | SCHED_RESET_ON_FORK, &parameter)
           == 0;
}

QDBusMessage rtkitCall(const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kRtkitService, kRtkitPath, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::systemBus().call(call, QDBus::Block, RealtimeScheduling::kDbusTimeoutMs);
}

std::optional<qlonglong> rtkitProperty(const QString &name)
{
    const QDBusMessage reply = rtkitCall(QStringLiteral("org.freedesktop.DBus.Properties"),
                                         QStringLiteral("Get"), {kRtkitService, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong value =
        qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

bool askRealtimeKit(QString &why)
{
    if (!QDBusConnection::systemBus().isConnected()) {
        why = QStringLiteral("no system bus");
        return false;
    }
    const std::optional<qlonglong> most = rtkitProperty(QStringLiteral("MaxRealtimePriority"));
    if (!most) {
        why = QStringLiteral("RealtimeKit not available");
        return false;
    }
    const quint32 priority = quint32(std::clamp<qlonglong>(RealtimeScheduling::kRtkitPriority, 1, *most));
    const QDBusMessage reply = rtkitCall(kRtkitService, QStringLiteral("MakeThreadRealtime"),
                                         {quint64(callingThreadId()), priority});
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    why = reply.errorMessage();
    return false;
}

std::optional<RealtimeScheduling::Outcome> raiseToRealtime()
{
    // Without the guard no real-time policy is safe to hold.
    if (!limitRealtimeCpu()) {
        qCInfo(lcRealtime) << "RLIMIT_RTTIME cannot be set: no real-time scheduling";
        return std::nullopt;
    }
    if (setFifoDirectly())
        return RealtimeScheduling::Outcome::Fifo;
    QString why;
    if (askRealtimeKit(why))
        return RealtimeScheduling::Outcome::RealtimeKit;
    qCInfo(lcRealtime) << "no real-time scheduling:" << why;
    return std::nullopt;
}

bool raiseNiceLevel()
{
    return ::setpriority(PRIO_PROCESS, id_t(callingThreadId()), RealtimeScheduling::kHighNiceLevel)
           == 0;
}

#endif

} // namespace

RealtimeScheduling::Ceiling RealtimeScheduling::ceilingFromEnvironment()
{
    const QString wanted = qEnvironmentVariable("CALYXOR_RUN_PRIORITY");
    if (wanted == QStringLiteral("normal"))
        return Ceiling::Normal;
    if (wanted == QStringLiteral("nice"))
        return Ceiling::Nice;
    return Ceiling::Realtime;
}

RealtimeScheduling::Outcome RealtimeScheduling::raiseCallingThread(Ceiling ceiling)
{
#ifdef Q_OS_LINUX
    if (ceiling == Ceiling::Normal)
        return Outcome::Normal;
    if (ceiling == Ceiling::Realtime) {
        if (const std::optional<Outcome> realtime = raiseToRealtime())
            return *realtime;
    }
    if (raiseNiceLevel())
        return Outcome::HighPriority;
#else
    Q_UNUSED(ceiling);
#endif
    return Outcome::Normal;
}

QString RealtimeScheduling::describe(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Fifo:
        return QStringLiteral("SCHED_FIFO priority %1").arg(kFifoPriority);
    case Outcome::RealtimeKit:
        return QStringLiteral("SCHED_RR through RealtimeKit");
    case Outcome::HighPriority:
        return QStringLiteral("nice level %1").arg(kHighNiceLevel);
    case Outcome::Normal:
        break;
    }
    return QStringLiteral("normal priority");
}
