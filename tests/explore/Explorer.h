#pragma once

#include "ExploreStep.h"
#include "ExploreTruth.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class AppDelegate;
class KvConsoleScreen;
class ScriptedPresenter;
class VirtualHidBackend;
class QWidget;

// Drives the whole window as users do, by mouse, keyboard and the
// accessibility interfaces, against the virtual board, and checks after
// every step that what the screens show, what the board received and what
// the user was asked still agree. A run is a sequence of steps: drawn at
// random from a seed, or given (a reproduction); a failing sequence shrinks
// to a short one that still fails the same way.
class Explorer
{
public:
    enum class Invariant
    {
        DialogInsideInput, // a message or question opened inside an input handler or accessibility
                           // call
        UnaskedFrame,      // the board got a frame no action or request under way asked for
        ShownDiffersFromBoard, // a servo control shows what its servo was not sent
        ReadBackNotShown,      // after a position read-back the controls keep their old values
        StrayOutcome,          // a read's outcome that no read asked for, or a second one
        FieldDiffersFromFrame, // a frame carries another value than its field shows
    };
    static QString nameOf(Invariant invariant);

    struct Fault
    {
        Invariant invariant;
        int step = 0; // its index in the sequence
        QString message;
    };

    struct Outcome
    {
        std::optional<Fault> fault;
        QList<ExploreStep> steps; // those taken, up to the failing one
        QStringList readable;     // one line per step taken
    };

    // scenario: a scenario file of the virtual board; ignored: invariants not checked.
    Explorer(VirtualHidBackend &backend, QString scenario, QSet<Invariant> ignored = {});
    ~Explorer();

    // Shortens the program's delays, once per test program.
    static void shortenDelays();

    Outcome explore(quint64 seed, int count);
    Outcome replay(const QList<ExploreStep> &steps);
    // The shortest sequence found that still fails with the same invariant.
    QList<ExploreStep> shrink(const QList<ExploreStep> &steps, Invariant invariant);

    // A sequence as C++ initialisers, for the fixed cases of the test suite.
    static QString code(const QList<ExploreStep> &steps);

private:
    struct State;
    struct Snapshot
    {
        std::array<bool, 2> moving{}; // a console's run or soft start under way
        bool download = false;
        bool connected = false;
    };

    Outcome run(const QList<ExploreStep> *given, quint64 seed, int count);
    void startApp();
    void stopApp();
    std::optional<ExploreStep> draw(QRandomGenerator &random);
    ExploreStep drawFor(QWidget *control, int place, int index, QRandomGenerator &random);
    // Performs the step; false when its control cannot be used now.
    bool perform(const ExploreStep &step);
    bool performOn(QWidget *control, const ExploreStep &step);
    bool performItems(QWidget *control, const ExploreStep &step);
    void performBoard(const ExploreStep &step);
    void press(QWidget *target, const QPoint &at);
    void release(QWidget *target, const QPoint &at);
    void settle(int ms);
    QString describe(const ExploreStep &step) const;

    // --- the invariants
    void dialogShown();
    bool answer(const QString &question);
    Snapshot snapshot() const;
    QList<QByteArray> takeFrames();
    struct Allowed
    {
        QSet<int> now;   // while the step's input lasts
        QSet<int> later; // while the request it made is under way
    };
    Allowed allowedFor(QWidget *control) const;
    void checkFrames(const QList<QByteArray> &frames, bool idle);
    void absorbFrames();
    void endStep(const QList<QByteArray> &frames);
    void applyFrames(const QList<QByteArray> &frames);
    void readOutcome(const QString &text);
    void checkScreens();
    void checkTool(const QList<QByteArray> &frames);
    void fail(Invariant invariant, const QString &message);
    KvConsoleScreen *console(int index) const;
    int shownPlace() const;

    VirtualHidBackend &backend;
    QString scenarioPath;
    QSet<Invariant> ignoredInvariants;
    std::unique_ptr<State> state;
};
