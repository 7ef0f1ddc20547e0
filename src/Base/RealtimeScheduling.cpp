/*
 * Raises the calling thread's scheduling on Linux in steps. It first caps real-time CPU time with
 * RLIMIT_RTTIME, then tries SCHED_FIFO itself, then asks RealtimeKit over the system D-Bus, and
 * otherwise lowers the nice value. The ceiling read from CALYXOR_RUN_PRIORITY limits how far the
 * chain goes. Every step acts on the calling thread's kernel id, so raiseCallingThread must run on
 * the thread to be raised. On other systems nothing is raised and the outcome is Normal.
 */
#include "RealtimeScheduling.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/prctl.h>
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

// This is the kernel thread id rather than the process id, so sched_setscheduler and setpriority
// change only this thread.
pid_t callingThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// RealtimeKit grants nothing to a process without this bound, and it is
// the guard against a real-time thread that never sleeps.
bool limitRealtimeCpu()
{
    rlimit limit{};
    // An existing hard limit at or below 200 ms, with the soft limit equal to it, is kept as it
    // is. Otherwise both limits are set to 200000 µs.
    if (::getrlimit(RLIMIT_RTTIME, &limit) == 0 && limit.rlim_max != RLIM_INFINITY
        && limit.rlim_max <= rlim_t(RealtimeScheduling::kRealtimeCpuLimitUs)
        && limit.rlim_cur == limit.rlim_max)
        return true;
    limit.rlim_cur = limit.rlim_max = rlim_t(RealtimeScheduling::kRealtimeCpuLimitUs);
    return ::setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

bool setFifo(int priority)
{
    sched_param parameter{};
    parameter.sched_priority = priority;
    // SCHED_RESET_ON_FORK makes any child process start with normal scheduling.
    return ::sched_setscheduler(callingThreadId(), SCHED_FIFO | SCHED_RESET_ON_FORK, &parameter)
           == 0;
}

// Root or CAP_SYS_NICE take our priority; a user granted an rtprio limit
// (limits.conf's "@audio - rtprio 95" or less) takes it up to that limit.
bool setFifoDirectly()
{
    if (setFifo(RealtimeScheduling::kFifoPriority))
        return true;
    rlimit limit{};
    // The retry at the granted limit happens only for a nonzero grant below 20, because a grant of
    // 20 or more already covered the first attempt. For example, an rtprio grant of 10 yields
    // SCHED_FIFO priority 10.
    if (::getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur == 0 ||
        limit.rlim_cur >= rlim_t(RealtimeScheduling::kFifoPriority))
        return false;
    return setFifo(int(limit.rlim_cur));
}

QDBusMessage rtkitCall(const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kRtkitService, kRtkitPath, interface, method);
    call.setArguments(arguments);
    // Blocks the calling thread for up to kDbusTimeoutMs, one second, per call.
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
    // The request of 20 is clamped into 1 to MaxRealtimePriority, so a service that allows at most
    // 10 is asked for 10.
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
    // SCHED_FIFO is tried directly before the bus, so no D-Bus call is made when the process may
    // set the policy itself.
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
    // On Linux, setpriority given a thread id changes that thread's nice value only. A negative
    // nice level needs privilege or an RLIMIT_NICE grant; without one the call fails and the
    // outcome is Normal.
    return ::setpriority(PRIO_PROCESS, id_t(callingThreadId()), RealtimeScheduling::kHighNiceLevel)
           == 0;
}

#endif

} // namespace

RealtimeScheduling::Ceiling RealtimeScheduling::ceilingFromEnvironment()
{
    const QString wanted = qEnvironmentVariable("CALYXOR_RUN_PRIORITY");
    // Only the exact lowercase texts are recognized. An unset variable or any other text, such as
    // "Normal", selects the whole chain.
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
        // A failed real-time attempt falls through to the nice level, just as the Nice ceiling
        // does.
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
        // The priority is read back from the kernel, so describe must be called on the raised
        // thread. For an RLIMIT_RTPRIO grant of 10 it shows 10, not 20.
        return QStringLiteral("SCHED_FIFO priority %1").arg(callingThreadPriority());
    case Outcome::RealtimeKit:
        return QStringLiteral("SCHED_RR priority %1 through RealtimeKit")
            .arg(callingThreadPriority());
    case Outcome::HighPriority:
        return QStringLiteral("nice level %1 (not real-time: on a busy machine steps may be "
                              "late by milliseconds)")
            .arg(kHighNiceLevel);
    case Outcome::Normal:
        break;
    }
    return QStringLiteral("normal priority (not real-time: on a busy machine steps may be late "
                          "by milliseconds)");
}

bool RealtimeScheduling::isRealtime(Outcome outcome)
{
    return outcome == Outcome::Fifo || outcome == Outcome::RealtimeKit;
}

int RealtimeScheduling::callingThreadPriority()
{
#ifdef Q_OS_LINUX
    sched_param parameter{};
    // Passing pid 0 reads the calling thread's parameters, and under normal scheduling the
    // priority read back is 0.
    if (::sched_getparam(0, &parameter) == 0)
        return parameter.sched_priority;
#endif
    return 0;
}

void RealtimeScheduling::nameCallingThread(const char *name)
{
#ifdef Q_OS_LINUX
    // Shown by top and ps, and how a check from outside finds the thread.
    ::prctl(PR_SET_NAME, name);
#else
    Q_UNUSED(name);
#endif
}
