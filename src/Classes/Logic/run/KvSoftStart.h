#pragma once

#include "Api/BoardFrames.h"
#include "Api/BoardReplies.h"
#include "Classes/Logic/run/KvOnlineRun.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class usbHid;

// A console's soft start: the first step of an online run, and an action
// played from its row, leave only once the servos' present positions are
// read, their time stretched where a servo would otherwise move faster than
// the chosen speed from where it stands. Servos that stand anywhere after
// the board is connected, or after a pose set by hand, then reach the step's
// pose calmly. Only the frames sent change; the stored actions never do.
//
// When the positions cannot be read (no board on USB, no answer
// within kReadingWaitMs), a servo is taken to cross its whole range: the
// step then takes the time that crossing needs at the chosen speed.
class KvSoftStart : public QObject
{
    Q_OBJECT
public:
    // Position units per second; 0 turns the soft start off.
    static constexpr int kDefaultMaxSpeed = 500;
    static inline const QList<int> kSpeedChoices{250, 500, 1000, 2000};
    static inline const QString kSettingKey = QStringLiteral("SoftStartMaxSpeed");
    static constexpr int kReadingWaitMs = 1000;
    // Shortens the wait for the positions (tests); for starts made after.
    static void setReadingWaitMs(int ms);

    // The chosen speed (one of kSpeedChoices or 0), kept in the preferences.
    static int maxSpeed();
    static void setMaxSpeed(int unitsPerSecond);

    // The time a step of timeMs to targets needs so that no servo moves
    // faster than maxSpeed; a servo missing from present is taken to cross
    // the whole range. Never shorter than timeMs, never longer than a move
    // frame can carry.
    static int softenedTime(int timeMs, const QList<BoardFrames::ServoPosition> &targets,
                            const QHash<int, int> &present, int maxSpeed);

    using Go = std::function<void(const KvOnlineRun::Step &)>;

    KvSoftStart(usbHid &hid, QObject *parent = nullptr);

    // Calls go with step, softened when the soft start is on, once the
    // positions are known (at once when it is off). A start still waiting
    // is replaced.
    void start(const KvOnlineRun::Step &step, Go go);
    // The waiting start never goes.
    void cancel();
    bool isWaiting() const { return waiting.has_value(); }
    // A reading reached the console: true when it was the one waited for.
    bool takeReading(const BoardReplies::JoinedReading &reading);

Q_SIGNALS:
    // The positions were asked of the board: the reading under way is the
    // soft start's until it is answered or its wait ends.
    void positionsAsked();
    // A step's time was stretched from fromMs to toMs; read tells whether
    // from the servos' positions or, without them, from the whole range.
    void softened(int fromMs, int toMs, int maxSpeed, bool read);

private:
    struct Waiting
    {
        KvOnlineRun::Step step;
        QList<BoardFrames::ServoPosition> targets;
        int maxSpeed = 0;
        Go go;
    };

    void readingFailed(int command);
    void finish(const QHash<int, int> &present, bool read);

    usbHid &hid;
    QTimer bound;
    std::optional<Waiting> waiting;
};
