#pragma once

#include "Api/BoardLimits.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <optional>

// What the two kinds of action record share: the fields, the time edit, the
// emptied cell and the delayed "modify_erro" message.
//
// Records are values kept in long lists. Every member is implicitly shared,
// so copying one is cheap, and nothing in it may not be copied or read from
// another thread (the online run and the download read `bytes` from a
// snapshot of the list). A value copy, such as the one a list makes when it
// detaches from its snapshot, is the same record; copy() makes a new one.
// Edits run on the main thread.
class KvActionRecord
{
public:
    static constexpr int kTimeActionMin = BoardLimits::kShortestMoveMs;
    static constexpr int kMaxTime = BoardLimits::kLongestMoveMs;
    static constexpr int kMaxPosition = BoardLimits::kHighestPosition;
    static constexpr int kDefaultMessageDelayMs = 100;

    int ID = 0;              // the action's number in its list, from 1
    int time = 0;            // move time in ms
    QString action;          // "#" ID " P" position " " for every servo the action moves
    QList<QPoint> xyValues;  // read from a file: where each slot's control sat; else empty
    QByteArray data;         // position record: 240 bytes, or 248 when read from a file
    QByteArray bytes;        // move frame (command 3)

    // The cell of key was emptied: nothing is stored; every key but "time"
    // earns the message. The table is reloaded either way.
    void setNilValueForKey(const QString &key) const;
    // Shows "modify_erro" at once.
    void show() const;

    // The delay that lets a burst of rejected edits show one message (tests shorten it).
    static void setMessageDelayMs(int ms);
    // Records whose message is waiting to be shown.
    static int pendingMessageCount();

    // The table's rules for a typed value, for everything else that takes
    // typed values too. A time is a whole number of ms, group separators ","
    // allowed, taken as at least kTimeActionMin; anything starting with
    // kMaxTime or more is taken as kMaxTime. A position is a whole number
    // from 0 to kMaxPosition, zero written as one digit. Nothing when refused.
    static std::optional<int> timeOfText(QStringView text);
    static std::optional<int> positionOfText(QStringView text);

protected:
    KvActionRecord();
    KvActionRecord(const KvActionRecord &) = default;
    KvActionRecord(KvActionRecord &&) noexcept = default;
    KvActionRecord &operator=(const KvActionRecord &) = default;
    KvActionRecord &operator=(KvActionRecord &&) noexcept = default;
    ~KvActionRecord() = default;

    static inline const QString kTimeKey = QStringLiteral("time");

    // A copy the user makes is a record of its own, with messages of its own.
    void takeNewIdentity();
    // The edits both records handle alike: an emptied cell (an invalid
    // value) and the time, after which rebuild makes the bytes anew. False
    // when the edit is the record's own (its positions).
    bool editSharedField(const QVariant &value, const QString &key,
                         const std::function<void()> &rebuild);
    // Stores the edited time when it is acceptable and tells whether it did;
    // the caller rebuilds the bytes and then posts the refresh.
    bool storeEditedTime(const QVariant &value);
    // Cancels this record's waiting message and shows it after the delay.
    void scheduleMessage() const;
    // Posts "KvRefreshTableNotification"; the consoles reload their tables.
    void postRefresh() const;

    // An optional sign and decimal digits, with nothing but blanks around them.
    static bool isPureInteger(QStringView text);

private:
    quint64 identity;
};
