#pragma once

#include "Api/BoardReplies.h"
#include "Api/UsbHidDelegate.h"
#include "CliArguments.h"
#include "TerminalPresenter.h"

#include <QEventLoop>
#include <QObject>
#include <QTextStream>

#include <functional>
#include <optional>

class usbHid;

// Carries out one command of calyxor-cli with the application's own link
// and file code, and answers with the exit status.
class CliRunner : public QObject, public UsbHidDelegate
{
    Q_OBJECT
public:
    enum Status
    {
        Success = 0,
        BoardFailure = 1, // absent, refusing or silent
        UsageError = 2,
        FileError = 3,
    };

    static constexpr int kBoardSearchMs = 1500; // hidapi lists the boards at once, give it slack
    static constexpr int kSettleMs = 100;       // the first listing of the boards
    static constexpr int kWriteBoundMs = 2000; // a frame the board does not take in this time fails

    CliRunner(const CliArguments &arguments, QTextStream &out, QTextStream &err);
    ~CliRunner() override;

    // Commands that need no board.
    static bool needsBoard(const QString &command);

    // Runs the command; the link must be set up unless the command needs no board.
    int run(usbHid *link);

    // A message the link shows (time-out, failed write): printed, and the command fails.
    void linkMessage(const QString &text);

    void usbhidDidRecvData(const quint8 *data, int length) override;
    void usbhidDidReadServos(const BoardReplies::JoinedReading &reading) override;
    // Whatever the command waits for will not come.
    void usbhidDidRemove(const HidDevice &device) override;

private:
    int dump();
    int exchangeSheet();
    int list();
    bool parseOperands();
    int sendWhole(const QByteArray &frame);
    int erase();
    int download();
    int readServos(int command);
    int servoInfo();

    bool waitForBoard();
    int waitForEnd();
    void finish(int status);
    int fail(int status, const QString &line);
    std::optional<int> number(const QString &text, int low, int high, const QString &what);

    CliArguments arguments;
    QTextStream &out;
    QTextStream &err;
    TerminalPresenter presenter;
    usbHid *link = nullptr;
    QEventLoop loop;
    std::optional<int> result;
    std::function<void(const quint8 *, int)> replyHandler;
    std::function<void(const BoardReplies::JoinedReading &)> readingHandler;

    // The command's operands, checked before any board is searched for.
    int servoId = 0;
    int position = 0;
    int moveTime = 0;
    int group = 0; // -1: all groups (erase)
    QList<int> servoIds;
};
