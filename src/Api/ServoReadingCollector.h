#pragma once

#include "BoardReplies.h"

#include <QList>
#include <QObject>
#include <QTimer>

// One reading of many servos (positions, command 21, or deviations, 23) is
// one request, and its answer may span several input reports: a 64-byte
// report holds 19 positions or 29 deviations. The collector joins the parts
// of the reading that is under way and ends it once every asked servo has
// answered, or after a short quiet gap without a further part.
class ServoReadingCollector : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultQuietGapMs = 150;

    using Reading = BoardReplies::JoinedReading;

    enum class Taken
    {
        NotOurs, // no reading of this command is under way, or not a reading reply
        Part,    // a part was read and joined
        Damaged, // a reply of the reading's command whose payload cannot be read
    };

    explicit ServoReadingCollector(QObject *parent = nullptr);

    // Shortens the quiet gap (tests).
    static void setQuietGapMs(int ms);

    // A reading of these servos was requested; one under way is dropped.
    void start(int command, const QList<int> &askedIds);
    // Offers one report of the board. Ends the reading (finished) when the
    // last asked servo answered.
    Taken take(const quint8 *data, int length);
    // Drops the reading under way without a result (no answer in time, the
    // board went away).
    void cancel();
    bool isCollecting() const { return active; }
    int command() const { return current.command; }

Q_SIGNALS:
    // Once per request that got at least one part of an answer.
    void finished(const BoardReplies::JoinedReading &reading);

private:
    void joinPart(const QList<BoardReplies::ServoReading> &part);
    void finish();

    QTimer quietGap;
    Reading current;
    bool active = false;
};
