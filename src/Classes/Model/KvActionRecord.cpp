/*
 * Holds what both action records share: reading typed times and positions, handling an emptied
 * cell or a time edit, and a delayed "modify_erro" tip. Each record takes a unique identity from
 * an atomic counter. scheduleMessage hands that identity to one application-owned PendingMessages
 * object, which keeps one timer per identity, so refusals of the same record within the delay end
 * in one tip. Every shared edit ends with a table refresh.
 */
#include "KvActionRecord.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Base/KvToolsDialogs.h"
#include "Base/NumberText.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <atomic>

namespace {

// fetch_add returns the value before the increment, so the first record gets 1.
std::atomic<quint64> nextIdentity{1};
// Read each time a timer starts, so a change affects only later schedules; setMessageDelayMs keeps
// it at 0 or above.
int messageDelayMs = KvActionRecord::kDefaultMessageDelayMs;

void showModifyError() { KvTools::showTipWithMessage(KvLocalized(KV_KEY("modify_erro"))); }

// The waiting messages, one timer per record. It lives on the main thread
// and belongs to the application, so its timers never outlive the event loop
// and never meet another thread; the records only carry their identity.
class PendingMessages : public QObject
{
public:
    using QObject::QObject;

    // A waiting timer is killed and both of its entries dropped before the new one starts: three
    // refusals 30 ms apart with a 100 ms delay show one tip, 100 ms after the last.
    void schedule(quint64 record)
    {
        if (const auto waiting = timerOfRecord.constFind(record); waiting != timerOfRecord.cend()) {
            killTimer(*waiting);
            recordOfTimer.remove(*waiting);
        }
        const int timerId = startTimer(messageDelayMs, Qt::CoarseTimer);
        timerOfRecord.insert(record, timerId);
        recordOfTimer.insert(timerId, record);
    }

    int count() const { return static_cast<int>(timerOfRecord.size()); }

protected:
    // Killing the timer in its first event makes it fire once; take drops the reverse entry and
    // returns the record, whose forward entry goes next.
    void timerEvent(QTimerEvent *event) override
    {
        const int timerId = event->timerId();
        killTimer(timerId);
        timerOfRecord.remove(recordOfTimer.take(timerId));
        showModifyError();
    }

private:
    // Kept in step: each record has at most one timer, and each timer belongs to one record.
    QHash<quint64, int> timerOfRecord;
    QHash<int, quint64> recordOfTimer;
};

PendingMessages *pendingMessages()
{
    // The QPointer turns null once the application deletes the object. A new one is made only
    // while an application exists, so without one this returns null.
    static QPointer<PendingMessages> instance;
    if (!instance && QCoreApplication::instance())
        instance = new PendingMessages(QCoreApplication::instance());
    return instance;
}

} // namespace

KvActionRecord::KvActionRecord() : identity(nextIdentity.fetch_add(1)) {}

void KvActionRecord::takeNewIdentity() { identity = nextIdentity.fetch_add(1); }

void KvActionRecord::setNilValueForKey(const QString &key) const
{
    // An emptied time earns no tip; the refresh still restores the shown value.
    if (key != kTimeKey)
        scheduleMessage();
    postRefresh();
}

void KvActionRecord::show() const { showModifyError(); }

void KvActionRecord::setMessageDelayMs(int ms) { messageDelayMs = std::max(ms, 0); }

int KvActionRecord::pendingMessageCount()
{
    const PendingMessages *pending = pendingMessages();
    return pending ? pending->count() : 0;
}

bool KvActionRecord::editSharedField(const QVariant &value, const QString &key,
                                     const std::function<void()> &rebuild)
{
    // An invalid value is an emptied cell whatever the key, and it counts as handled.
    if (!value.isValid()) {
        setNilValueForKey(key);
        return true;
    }
    // False leaves the record's own keys to the caller.
    if (key != kTimeKey)
        return false;
    // Bytes are rebuilt only for a stored time; the refresh runs either way, so a refused time
    // reverts in the table.
    if (storeEditedTime(value))
        rebuild();
    postRefresh();
    return true;
}

bool KvActionRecord::storeEditedTime(const QVariant &value)
{
    if (const std::optional<int> edited = timeOfText(value.toString())) {
        time = *edited;
        return true;
    }
    scheduleMessage();
    return false;
}

std::optional<int> KvActionRecord::timeOfText(QStringView typed)
{
    QString text = typed.toString();
    // "1,500" becomes "1500".
    text.remove(u','); // the table shows times with group separators
    const int number = NumberText::leadingInt(text);
    // Checked before the whole-number test, so a leading number of kMaxTime or more is clamped
    // even with more text after it; otherwise "20" is raised to kTimeActionMin if that is larger,
    // and "-5" is refused.
    if (number >= kMaxTime)
        return kMaxTime;
    if (isPureInteger(text) && number >= 0)
        return std::max(number, kTimeActionMin);
    return std::nullopt;
}

std::optional<int> KvActionRecord::positionOfText(QStringView text)
{
    const int value = NumberText::leadingInt(text);
    // Zero must be the single character "0": "00", "+0" or " 0" are refused, while "07" gives 7.
    if (isPureInteger(text) && value >= 0 && value <= kMaxPosition
        && !(value == 0 && text.size() > 1))
        return value;
    return std::nullopt;
}

void KvActionRecord::scheduleMessage() const
{
    // Checked only in debug builds, and skipped before an application exists.
    Q_ASSERT_X(!QCoreApplication::instance()
                   || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "KvActionRecord", "records are edited on the main thread");
    // Without an application no timer can fire, so the tip is shown at once.
    if (PendingMessages *pending = pendingMessages())
        pending->schedule(identity);
    else
        showModifyError(); // no event loop to wait on
}

void KvActionRecord::postRefresh() const
{
    // Records are values, not objects; the consoles reload the whole table
    // and never look at the sender.
    Q_EMIT KvNotificationCenter::defaultCenter()->KvRefreshTableNotification(nullptr);
}

bool KvActionRecord::isPureInteger(QStringView text)
{
    // Blanks around the text are dropped and one leading sign is skipped; "", "+" and "1 2" all
    // fail.
    text = text.trimmed();
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.mid(1);
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
