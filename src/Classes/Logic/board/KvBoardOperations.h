#pragma once

#include "Api/BoardReplies.h"
#include "Classes/Logic/board/ActionGroupDownload.h"
#include "Classes/Logic/console/KvConsoleConfig.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class KvActionListEditor;
class KvActionListStore;
class KvBoardRoute;
class KvConsoleView;
class KvSoftStart;
struct KvRunFlags;
class usbHid;

// What a console asks of the board beyond a run: running, stopping and
// erasing the board's groups, downloading the list into a group, reading
// positions back as an action, reading, trimming and downloading the servos'
// deviations, releasing the motors, moving a servo as its row moves, and the
// replies that answer these. Commands reach it after the console's gate.
class KvBoardOperations : public QObject
{
    Q_OBJECT

public:
    // The type of a servo row's move.
    enum MoveType : int
    {
        kMoveDeviation = 0,
        kMovePosition = 1,
    };

    struct Parts
    {
        const KvConsoleConfig &config;
        KvConsoleView &view;
        usbHid &hid;
        const KvBoardRoute &route;
        KvActionListStore &store;
        KvActionListEditor &editor;
        KvSoftStart &softStart;
        const KvRunFlags &runFlags;
    };
    explicit KvBoardOperations(const Parts &parts, QObject *parent = nullptr);

    // The board's commands: reset servo, the deviations' and the board's buttons.
    void resetServos();
    void runDeviationCommand(int tag);
    void runBoardCommand(int tag);
    // A servo row moved by the user (type: MoveType).
    void moveServo(int servoId, int value, int type);

    // The board's action-group slot, from kLowestGroup to kHighestGroup, as
    // the group box shows it; keystrokes in the box (it shows the returned text).
    QString groupText() const { return group; }
    QString groupTextDidChange(const QString &text);

    ActionGroupDownload &groupDownload() const { return *download; }
    // The link's replies, while this console is its delegate.
    void readingArrived(const BoardReplies::JoinedReading &reading);
    void replyArrived(const quint8 *data, int length);
    // The link went: a reading or a download under way ended with it.
    void linkLost();
    // A frame asking for positions was not written, or its wait ran out.
    void positionReadingEnded(int command);

Q_SIGNALS:
    // A command the console runs through its gate, as if its button was pressed.
    void commandWanted(int tag);

private:
    friend struct KvConsoleLogicTestAccess; // tests see the reading under way

    void startDownload();
    void downloadSentAction(int index);
    void downloadFinished(ActionGroupDownload::Outcome outcome);
    void readPositions();
    void adjustDeviation(int servoId, int value);
    // What the console last sent to or read from the servo (0 before that).
    int deviationHeld(int servoId) const { return deviationsHeld.value(servoId, 0); }
    void positionsWereRead(const BoardReplies::JoinedReading &reading);
    void showReadPositions(const QList<BoardReplies::ServoReading> &readings);
    void deviationsWereRead(const BoardReplies::JoinedReading &reading);
    // The IDs of the servos whose rows are shown, ascending.
    QList<int> visibleServoIds() const;

    Parts parts;
    ActionGroupDownload *download; // a child
    QString group = QStringLiteral("0");
    bool firstAdjustment = true;    // no deviation was moved since start
    QHash<int, int> deviationsHeld; // servo ID -> deviation
    // Whom the position reading under way was asked for. The link joins one
    // reading at a time, a new request replacing the one before, so the
    // latest request owns the answer; it ends with that answer, its wait or
    // the link. An answer nobody owns any more (a soft start's that came
    // after it went without) makes nothing.
    enum class PositionReading
    {
        None,
        Action,
        SoftStart,
    };
    PositionReading positionReading = PositionReading::None;
};
