/*
 * Runs the program against a virtual board and checks, after each input, rules about what it sent
 * and what it showed. run starts a fresh app, then draws random steps or replays given ones, and
 * perform feeds each step to a control through QTest or the accessibility interfaces. absorbFrames
 * takes the board's frames in batches: applyFrames turns them into what each console's
 * ExploreTruth owes and logs the user's reads, and checkFrames tests them against the commands the
 * step and any running requests allow. Dialogs reach dialogShown and answer through the scripted
 * presenter, and endStep then checks the screens and the tool. The first fault stops the run, and
 * shrink replays shorter sequences that break the same rule.
 */
#include "Explorer.h"

#include "Api/BoardFrames.h"
#include "Api/DesktopNotifier.h"
#include "Api/ServoReadingCollector.h"
#include "Api/usbHid.h"
#include "AppDelegate.h"
#include "Base/BundleEx.h"
#include "Base/NumberText.h"
#include "Classes/Logic/board/ActionGroupDownload.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/VC/tool/KvSteerDebuggingTool.h"
#include "Classes/VC/tool/KvToolBatchPanel.h"
#include "Classes/VC/tool/KvToolSettingsPanel.h"
#include "Classes/VC/tool/KvToolTestPanel.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/accessibility/KvDrawnItems.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/progress/KvProgressView.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/text/UILabel.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/window/KvTabView.h"
#include "Classes/View/window/KvWindow.h"
#include "ExploreControls.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "VirtualBoardScenario.h"
#include "VirtualHidBackend.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

namespace {

using Command = BoardFrames::Command;
using Kind = ExploreStep::Kind;

// The hold timing given to KvSlider in shortenDelays. Hold steps and kSettleMs are computed from
// these same values, so they must change together.
constexpr std::chrono::milliseconds kHoldDelay{40};
constexpr std::chrono::milliseconds kHoldRepeat{10};
// How long the link and a download wait for a reply; set in shortenDelays.
constexpr int kReplyWaitMs = 300;
// Long enough for a press's hold to have repeated three times: a
// press-and-hold that did not end shows itself in the idle time.
constexpr int kSettleMs = int(kHoldDelay.count() + 3 * kHoldRepeat.count() + 20);
constexpr int kLongestWaitMs = 120000; // a machine this slow has stopped
// Cap on replays in shrink. When it is reached, the shortest failing list found so far is
// returned.
constexpr int kMostShrinkReplays = 150;
const QList<Qt::Key> kKeys{Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,
                           Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                           Qt::Key_Home,  Qt::Key_End,    Qt::Key_Space};
// Index of Key_Space in kKeys. Sliders draw from the keys below it, and buttons use only it.
constexpr int kSpaceKey = 8;
// Delays a Board step may give to position-read replies. With kSettleMs of 90, the longest keeps a
// later request open for 2 + 1500 / 90 = 18 steps in endStep.
const QList<int> kReplyDelays{150, 600, 1500};

QString hex(const QByteArray &frame)
{
    // Spaced uppercase hex, for fault messages.
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

int byteAt(const QByteArray &frame, int at)
{
    // A byte past the end reads as 0, so a short frame yields zeros.
    return at < frame.size() ? quint8(frame[at]) : 0;
}

int wordAt(const QByteArray &frame, int at)
{
    // Little-endian: bytes 0x34 then 0x12 give 0x1234 = 4660.
    return byteAt(frame, at) | byteAt(frame, at + 1) << 8;
}

int fieldNumber(const QLineEdit *field)
{
    // Uses the field's leading integer, the same reading ExploreTruth uses for row numbers.
    return NumberText::leadingInt(field->text());
}

// The IDs a list frame (commands 20..23) names.
QList<int> listedIds(const QByteArray &frame)
{
    QList<int> ids;
    // Byte 4 holds the count and the IDs follow it: a count of 2, then 3 and 7, gives {3, 7}.
    for (int i = 0; i < byteAt(frame, 4); ++i)
        ids.append(byteAt(frame, 5 + i));
    return ids;
}

// Step 4 of a download carries an action's move frame without its first four bytes.
QList<BoardFrames::ServoPosition> downloadedServos(const QByteArray &frame)
{
    // Any other frame, or any other download step, names no servos.
    if (BoardFrames::commandOf(frame) != Command::Download || byteAt(frame, 4) != 4)
        return {};
    // A four-byte move header is put before the bytes from offset 8 on, so servosOfMove can read
    // them as a move frame.
    QByteArray move("\x55\x55\x00\x03", 4);
    move.append(frame.mid(8));
    return BoardFrames::servosOfMove(move);
}

// A whole number typed: an optional minus sign and digits, nothing else.
std::optional<int> typedNumber(const QString &text)
{
    // At most six digits, so toInt cannot overflow. "-12" gives -12, while "12a", "" or seven
    // digits give nothing.
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,6}$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

QString answerName(QChar answer)
{
    if (answer == u'Y')
        return QStringLiteral("Yes");
    // Any letter other than Y or E prints as No, matching how answer treats it.
    return answer == u'E' ? QStringLiteral("Escape") : QStringLiteral("No");
}

// Waits for what must come; a machine this slow has stopped.
template <typename Condition> void waitFor(Condition condition, const char *what)
{
    // qFatal ends the process, so a wait that times out never returns.
    if (!QTest::qWaitFor(condition, kLongestWaitMs))
        qFatal("explorer: %s never came", what);
}

} // namespace

// The run under way: the window, its dialogs, what the board owes and what
// the step under way asked for.
struct Explorer::State
{
    // A read the user asked for whose message has not come yet; readOutcome removes it when a
    // matching message shows.
    struct Read
    {
        int command = 0;
        int console = 0; // -1: the tool's
        // The servo IDs the read frame listed; empty for the tool's read.
        QList<int> ids;
    };

    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<AppDelegate> app;
    std::array<ExploreTruth, 2> truth;
    QList<Read> reads;                      // asked by the user, outcome not yet shown
    // Each entry holds commands a request may still send and how many steps it stays open; endStep
    // counts them down.
    QList<QPair<QSet<int>, int>> openLater; // commands still owed, steps left
    // The reply delay set by the last Board step; it lengthens how long later requests stay open.
    int replyDelayMs = 0;

    // The step under way.
    int index = 0;
    ExploreStep step;
    int place = 0; // shown when the step began
    QWidget *control = nullptr;
    // Commands the step's input may send now, and commands that may come later.
    Explorer::Allowed allowed;
    // How many of the step's answer letters have been used so far.
    qsizetype answered = 0;
    // Each question with its answer, appended to the step's readable line.
    QStringList asked;
    // Set when the offer to read deviations first is refused; perform then allows the step none of
    // its own commands.
    bool deviationOfferRefused = false;
    // Nesting depth of InputScope. While it is above 0, a dialog breaks DialogInsideInput.
    int inside = 0;
    // What the outermost scope was doing, for the fault message.
    QString insideWhat;
    // Set while the mouse button is down. A dialog shown then sets pointerTaken, so the release is
    // not sent to the control.
    bool buttonHeld = false;
    bool pointerTaken = false;
    // How many tips and questions dialogShown has already seen, so it can pick the text of a new
    // one.
    qsizetype seenTips = 0;
    qsizetype seenQuestions = 0;
    // The tool's ID field before the step's input, compared with the ID a write sends.
    int idAtStart = 0;
    // State before the input, after it, and after the idle time. A run or download seen in any of
    // them widens which frames may come.
    Snapshot before;
    Snapshot afterInput;
    Snapshot afterSettle;
    // The step's frames so far, and whether its input has been handled.
    QList<QByteArray> stepFrames;
    bool idle = false;

    std::optional<Fault> fault;
    QStringList readable;
};

namespace {

// Marks the time the explorer is inside an input handler or an
// accessibility call: a dialog opened then breaks the rule that handlers
// only record what was asked.
class InputScope
{
public:
    // Only the outermost scope records its text, so a press nested in a key press is reported as
    // the key press.
    InputScope(int &depth, QString &what, const QString &now) : depth(depth)
    {
        if (depth++ == 0)
            what = now;
    }
    // The destructor lowers the depth on every way out of the scope.
    ~InputScope() { --depth; }
    InputScope(const InputScope &) = delete;
    InputScope &operator=(const InputScope &) = delete;

private:
    int &depth;
};

} // namespace

QString Explorer::nameOf(Invariant invariant)
{
    switch (invariant) {
    case Invariant::DialogInsideInput:
        return QStringLiteral("no window opens inside an input handler or accessibility call");
    case Invariant::UnaskedFrame:
        return QStringLiteral("no frame is sent that no action asked for");
    case Invariant::ShownDiffersFromBoard:
        return QStringLiteral("each servo control shows what its servo was sent");
    case Invariant::ReadBackNotShown:
        return QStringLiteral("the controls show the positions read back");
    case Invariant::StrayOutcome:
        return QStringLiteral("each request ends in exactly one outcome");
    case Invariant::FieldDiffersFromFrame:
        return QStringLiteral("each action sends what its field shows");
    }
    // Reached only for a value outside the enum.
    return {};
}

Explorer::Explorer(VirtualHidBackend &backend, QString scenario, QSet<Invariant> ignored)
    : backend(backend), scenarioPath(std::move(scenario)), ignoredInvariants(std::move(ignored))
{
}

Explorer::~Explorer()
{
    // Ends any run still under way.
    stopApp();
}

void Explorer::shortenDelays()
{
    // Shortens the program's waits and animations so that a step settles within kSettleMs.
    usbHid::setReplyWaitMs(kReplyWaitMs);
    ServoReadingCollector::setQuietGapMs(20);
    ActionGroupDownload::setAcknowledgementTimeoutMs(kReplyWaitMs);
    KvServoToolLogic::setTimingForTests(50, 20);
    KvScreen::setDeferredSetUpMs(0);
    // These must equal kHoldDelay and kHoldRepeat, which Hold steps and kSettleMs are computed
    // from.
    KvSlider::setHoldDelay(kHoldDelay);
    KvSlider::setHoldRepeat(kHoldRepeat);
    KvProgressView::setRunDuration(std::chrono::milliseconds(20));
    KvProgressView::setHideDelay(std::chrono::milliseconds(10));
    UILabel::setMoveDelay(std::chrono::milliseconds(10));
    DesktopNotifier::setDesktopNotificationsEnabled(false);
}

Explorer::Outcome Explorer::explore(quint64 seed, int count)
{
    qInfo("explorer: seed %llu, %d steps, %s", seed, count, qPrintable(scenarioPath));
    return run(nullptr, seed, count);
}

Explorer::Outcome Explorer::replay(const QList<ExploreStep> &steps)
{
    // The seed goes unused because the steps come from the list, and count is the list's length.
    return run(&steps, 0, int(steps.size()));
}

Explorer::Outcome Explorer::run(const QList<ExploreStep> *given, quint64 seed, int count)
{
    startApp();
    QRandomGenerator random(seed);
    Outcome outcome;
    // Stops at the first fault; no later steps are drawn or recorded.
    for (int i = 0; i < count && !state->fault; ++i) {
        // A drawn step may be empty when the shown place has no usable control. That iteration is
        // used up and nothing is recorded.
        std::optional<ExploreStep> step = given ? std::optional((*given)[i]) : draw(random);
        if (!step)
            continue;
        // The zero-based index of this step in the recorded list; it is what a fault reports.
        state->index = int(outcome.steps.size());
        state->step = *step;
        // The step is recorded before it is tried, so a step that is not possible now keeps its
        // place when the list is replayed or shrunk.
        outcome.steps.append(*step);
        const QString line = describe(*step);
        if (!perform(*step)) {
            // Lines are numbered from 1.
            outcome.readable.append(
                QStringLiteral("%1. (not possible now) %2").arg(outcome.steps.size()).arg(line));
            continue;
        }
        QString answers;
        if (!state->asked.isEmpty())
            answers = QStringLiteral("; asked ") + state->asked.join(QStringLiteral(", "));
        outcome.readable.append(
            QStringLiteral("%1. %2%3").arg(outcome.steps.size()).arg(line, answers));
    }
    outcome.fault = state->fault;
    stopApp();
    return outcome;
}

// --- the window

void Explorer::startApp()
{
    // Each run starts from a new window, cleared settings and a board reset to the scenario, so a
    // replay meets the same state.
    stopApp();
    state = std::make_unique<State>();
    QSettings().clear();
    BundleEx::setLanguage(QStringLiteral("en")); // a run may have chosen another
    VirtualBoard &board = backend.board();
    board.clearFaults();
    // Every servo is reset to its default before the scenario applies its own values.
    for (int id = 1; id <= VirtualBoard::kServoCount; ++id)
        board.setServo(id, VirtualBoard::Servo{});
    QString error;
    const std::optional<VirtualBoardScenario> scenario =
        VirtualBoardScenario::fromFile(scenarioPath, error);
    if (!scenario)
        qFatal("explorer: %s", qPrintable(error));
    backend.applyScenario(*scenario);
    if (!backend.isPlugged())
        backend.plug();
    usbHid *hid = usbHid::sharedManager();
    waitFor([hid] { return hid->connection(); }, "the link");

    state->presenter = std::make_unique<ScriptedPresenter>();
    // The presenter's hooks call back into this explorer for each dialog shown and each question
    // asked.
    state->presenter->whileShown = [this] { dialogShown(); };
    state->presenter->answerFrom = [this](const QString &question) { return answer(question); };
    state->app = std::make_unique<AppDelegate>();
    state->app->applicationDidFinishLaunching();
    state->app->showWindow();
    if (!QTest::qWaitForWindowExposed(state->app->window()))
        qFatal("explorer: the window was never shown");
    KvConsoleLogic &first = state->app->vc()->consoleLogic();
    // Set-up counts as done once the link hands its replies to the first console's logic.
    waitFor([hid, &first] { return hid->delegate() == &first; }, "the console's set-up");
    settle(kSettleMs);
    // Frames sent during set-up are dropped, so no step is blamed for them.
    takeFrames();
}

void Explorer::stopApp()
{
    if (!state)
        return;
    // The app is destroyed before the presenter. A dialog shown while the window closes still
    // finds a presenter, and dialogShown returns early once the app is gone.
    state->app.reset();
    usbHid *hid = usbHid::sharedManager();
    // The link manager outlives the app, so its motor and download flags are reset for the next
    // run.
    hid->motorMode = false;
    hid->download = false;
    state->presenter.reset();
    backend.board().clearFaults();
    // Frames left on the board are discarded with the run.
    takeFrames();
    state.reset();
}

KvConsoleScreen *Explorer::console(int index) const
{
    // Places 0 and 1 are consoles. Any other index, the tool's included, gives null.
    if (index == 0)
        return state->app->vc();
    if (index == 1)
        return state->app->vc1();
    return nullptr;
}

int Explorer::shownPlace() const
{
    return state->app->tabView()->currentIndex();
}

// --- drawing steps

std::optional<ExploreStep> Explorer::draw(QRandomGenerator &random)
{
    // A roll of 0 to 2 (3 in 100) changes the board, 3 to 11 aims at the top bar, and the rest
    // aims at the place shown.
    const int roll = int(random.bounded(100));
    if (roll < 3) {
        // A Board step holds its change (0 to 3) in a and a reply delay in b; b is used only when
        // a is 1.
        ExploreStep step{Kind::Board,
                         ExploreStep::kBoard,
                         0,
                         int(random.bounded(4)),
                         kReplyDelays[random.bounded(int(kReplyDelays.size()))],
                         {},
                         {}};
        return step;
    }
    const int place = roll < 12 ? ExploreStep::kTopBar : shownPlace();
    const QList<QWidget *> controls = ExploreControls::of(*state->app, place);
    // A usable control is picked by its index in the full list, so the index names the same
    // control on replay.
    QList<int> usable;
    for (int i = 0; i < controls.size(); ++i) {
        if (ExploreControls::usable(controls[i]))
            usable.append(i);
    }
    if (usable.isEmpty())
        return std::nullopt;
    const int index = usable[random.bounded(int(usable.size()))];
    ExploreStep step = drawFor(controls[index], place, index, random);
    // Three answer letters, each Y, N or E. Questions past the third are answered No.
    for (int i = 0; i < 3; ++i)
        step.answers.append(QStringLiteral("YNE")[random.bounded(3)]);
    return step;
}

ExploreStep Explorer::drawFor(QWidget *control, int place, int index, QRandomGenerator &random)
{
    // By default, a is a spot from 0 to 1000 thousandths along the control.
    ExploreStep step{Kind::Click, place, index, int(random.bounded(1001)), 0, {}, {}};
    auto pick = [&random](std::initializer_list<Kind> kinds) {
        return *(kinds.begin() + random.bounded(int(kinds.size())));
    };
    switch (ExploreControls::kindOf(control)) {
    case ExploreControls::Kind::Slider:
        step.kind = pick({Kind::Click, Kind::Hold, Kind::Drag, Kind::Keys, Kind::AccessPress,
                          Kind::AccessValue});
        // A hold lasts 1 to 3 repeats; a drag ends at another spot from 0 to 1000.
        if (step.kind == Kind::Hold)
            step.b = 1 + int(random.bounded(3));
        else if (step.kind == Kind::Drag)
            step.b = int(random.bounded(1001));
        else if (step.kind == Kind::Keys)
            step.a = int(random.bounded(kSpaceKey));
        break;
    case ExploreControls::Kind::Button:
        step.kind = pick({Kind::Click, Kind::Keys, Kind::AccessPress});
        // A button is pressed by Space or by its first accessible action.
        if (step.kind == Kind::Keys)
            step.a = kSpaceKey;
        else if (step.kind == Kind::AccessPress)
            step.a = 0;
        break;
    case ExploreControls::Kind::Field: {
        // Type is listed twice, so it is drawn two times in three.
        step.kind = pick({Kind::Type, Kind::Type, Kind::AccessText});
        const int shape = int(random.bounded(5));
        const QString number = QString::number(random.bounded(1200));
        // One text in five is negative and one in five ends in a letter, such as "-340" or "340a";
        // the number is 0 to 1199.
        step.text = shape == 0   ? QStringLiteral("-") + number
                    : shape == 1 ? number + QStringLiteral("a")
                                 : number;
        // Return follows the typing three times in four.
        step.b = random.bounded(4) == 0 ? 0 : 1;
        break;
    }
    case ExploreControls::Kind::Choice:
        step.kind = Kind::Keys;
        // An a of 0 or 1 picks Up or Down from kKeys.
        step.a = int(random.bounded(2));
        break;
    case ExploreControls::Kind::Table:
        // Clicks are drawn two times in three. For a click, a picks the row; for keys, it picks Up
        // or Down.
        step.kind = pick({Kind::Click, Kind::Click, Kind::Keys});
        if (step.kind == Kind::Keys)
            step.a = int(random.bounded(2));
        break;
    case ExploreControls::Kind::Items:
        // For drawn items, a picks the item, modulo the item count.
        step.kind = pick({Kind::Click, Kind::AccessPress});
        break;
    }
    return step;
}

QString Explorer::describe(const ExploreStep &step) const
{
    if (step.kind == Kind::Board) {
        switch (step.a) {
        case 0:
            return QStringLiteral("the board answers normally");
        case 1:
            return QStringLiteral("the board answers position reads %1 ms late").arg(step.b);
        case 2:
            return QStringLiteral("the board is unplugged");
        default:
            return QStringLiteral("the board is plugged in");
        }
    }
    const QList<QWidget *> controls = ExploreControls::of(*state->app, step.place);
    // A control index past the current list is described by its number alone.
    const QString name = step.control < controls.size()
                             ? ExploreControls::nameOf(controls[step.control])
                             : QStringLiteral("control %1").arg(step.control);
    const QString where = QStringLiteral("%1 on screen %2").arg(name).arg(step.place);
    // Thousandths shown as a percentage: an a of 250 prints as 25%.
    const double at = step.a / 10.0;
    switch (step.kind) {
    case Kind::Click:
        return QStringLiteral("click %1 at %2%").arg(where).arg(at);
    case Kind::Hold:
        return QStringLiteral("press %1 at %2% and hold for %3 repeats")
            .arg(where)
            .arg(at)
            .arg(step.b);
    case Kind::Drag:
        return QStringLiteral("drag %1 from %2% to %3%").arg(where).arg(at).arg(step.b / 10.0);
    case Kind::Keys:
        // The key index is taken modulo the list, as performOn does.
        return QStringLiteral("key %1 on %2")
            .arg(QKeySequence(kKeys[step.a % kKeys.size()]).toString(), where);
    case Kind::Type:
        return QStringLiteral("type \"%1\"%2 into %3")
            .arg(step.text, step.b ? QStringLiteral(" and Return") : QString(), where);
    case Kind::AccessPress:
        return QStringLiteral("accessible action %1 on %2").arg(step.a).arg(where);
    case Kind::AccessValue:
        return QStringLiteral("accessible value %1% on %2").arg(at).arg(where);
    case Kind::AccessText:
        return QStringLiteral("accessible text \"%1\" into %2").arg(step.text, where);
    case Kind::Board:
        break;
    }
    // Board steps return above, so this is reached only for a kind outside the enum.
    return where;
}

// --- performing steps

bool Explorer::perform(const ExploreStep &step)
{
    State &s = *state;
    // Per-step state is reset, and all three snapshots start equal to the state before, so an
    // early check compares against the start.
    s.answered = 0;
    s.asked.clear();
    s.deviationOfferRefused = false;
    s.place = shownPlace();
    s.control = nullptr;
    s.before = snapshot();
    s.afterInput = s.before;
    s.afterSettle = s.before;
    s.stepFrames.clear();
    s.idle = false;
    s.idAtStart = fieldNumber(s.app->vc2()->settingsPanel()->textID());
    // Frames that came before the input are dropped, so the step is checked only on what it
    // causes.
    takeFrames();
    if (step.kind == Kind::Board) {
        performBoard(step);
    } else {
        const QList<QWidget *> controls = ExploreControls::of(*s.app, step.place);
        // The control must still exist and be usable, and its place must be shown unless it is on
        // the top bar; otherwise the step is reported as not possible.
        if (step.control >= controls.size() || !ExploreControls::usable(controls[step.control]))
            return false;
        if (step.place != ExploreStep::kTopBar && step.place != s.place)
            return false;
        s.control = controls[step.control];
        // What the control may send is fixed before its input runs.
        s.allowed = allowedFor(s.control);
        if (!performOn(s.control, step))
            return false;
    }
    // The screens handle an input once it has returned, and may hand on
    // once more: what it asked for belongs to the step. An assistive press
    // of a button clicks it a moment later, as Qt's buttons animate it.
    if (auto *button = qobject_cast<QAbstractButton *>(s.control);
        button && step.kind == Kind::AccessPress)
        waitFor([button] { return !button->isDown(); }, "an animated click");
    ::settle();
    // After a refused offer to read deviations first, the step is allowed none of its own
    // commands.
    if (s.deviationOfferRefused)
        s.allowed = {};
    // Frames are taken twice: first those of the input, while the step's own commands are allowed,
    // then those of the idle time, when only later commands and running requests explain them.
    s.afterInput = snapshot();
    absorbFrames();
    s.idle = true;
    settle(kSettleMs);
    s.afterSettle = snapshot();
    absorbFrames();
    endStep(s.stepFrames);
    return true;
}

// What the board received so far: checked against what may have asked for
// it, and owed by the controls from now on. Also taken when a message
// shows, so that the read it ends is known by then.
void Explorer::absorbFrames()
{
    State &s = *state;
    const QList<QByteArray> frames = takeFrames();
    applyFrames(frames);
    checkFrames(frames, s.idle);
    // Kept for endStep, which checks the tool's frames over the whole step.
    s.stepFrames.append(frames);
}

bool Explorer::performOn(QWidget *control, const ExploreStep &step)
{
    State &s = *state;
    const QString name = ExploreControls::nameOf(control);
    // A point a thousandths along the control's length, on its middle line; vertical sliders run
    // along the height. At a width of 200, an a of 250 gives x 50, and an a of 1000 gives 200,
    // clamped to 199.
    auto pointAt = [control](int thousandths) {
        const auto *slider = qobject_cast<KvSlider *>(control);
        const bool vertical = slider && slider->isVertical();
        const int length = vertical ? control->height() : control->width();
        const int along = std::clamp(length * thousandths / 1000, 0, length - 1);
        return vertical ? QPoint(control->width() / 2, along)
                        : QPoint(along, control->height() / 2);
    };
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    // Drawn items and table clicks pick an item or a row rather than a spot.
    if (ExploreControls::kindOf(control) == ExploreControls::Kind::Items)
        return performItems(control, step);
    if (ExploreControls::kindOf(control) == ExploreControls::Kind::Table &&
        (step.kind == Kind::Click)) {
        auto *table = static_cast<KvActionTableView *>(control);
        const int rows = table->model()->rowCount();
        if (rows == 0)
            return false;
        // The row is a modulo the row count, in column 1. It is scrolled into view first so its
        // rectangle lies within the viewport.
        const QModelIndex cell = table->model()->index(step.a % rows, 1);
        table->scrollTo(cell);
        const QPoint at = table->visualRect(cell).center();
        // The press goes to the viewport, which receives an item view's mouse input.
        press(table->viewport(), at);
        release(table->viewport(), at);
        return true;
    }
    switch (step.kind) {
    case Kind::Click:
        // press and release each open their own input scope.
        press(control, pointAt(step.a));
        release(control, pointAt(step.a));
        return true;
    case Kind::Hold:
        press(control, pointAt(step.a));
        // Held for the hold delay, b repeats and half a repeat more, so exactly b repeats fire: a
        // b of 2 gives 40 + 20 + 5 = 65 ms.
        settle(int((kHoldDelay + step.b * kHoldRepeat + kHoldRepeat / 2).count()));
        release(control, pointAt(step.a));
        return true;
    case Kind::Drag: {
        press(control, pointAt(step.a));
        // If a dialog took the pointer during the press, the move is not sent.
        if (!s.pointerTaken) {
            const InputScope scope(s.inside, s.insideWhat, QStringLiteral("a drag on ") + name);
            QTest::mouseMove(control, pointAt(step.b));
        }
        release(control, pointAt(step.b));
        return true;
    }
    case Kind::Keys: {
        // Keys go to the focused widget, so the control takes focus first.
        control->setFocus(Qt::TabFocusReason);
        const InputScope scope(s.inside, s.insideWhat, QStringLiteral("a key press on ") + name);
        QTest::keyClick(control, kKeys[step.a % kKeys.size()]);
        return true;
    }
    case Kind::Type: {
        control->setFocus(Qt::TabFocusReason);
        const InputScope scope(s.inside, s.insideWhat, QStringLiteral("typing into ") + name);
        // Ctrl+A selects the field's text, so the typing replaces it.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, step.text);
        if (step.b)
            QTest::keyClick(control, Qt::Key_Return);
        return true;
    }
    case Kind::AccessPress: {
        QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
        const QStringList names = actions ? actions->actionNames() : QStringList();
        if (names.isEmpty())
            return false;
        const InputScope scope(s.inside, s.insideWhat,
                               QStringLiteral("an accessibility call on ") + name);
        // The action is picked by a modulo the number of actions.
        actions->doAction(names[step.a % names.size()]);
        return true;
    }
    case Kind::AccessValue: {
        QAccessibleValueInterface *value = face ? face->valueInterface() : nullptr;
        if (!value)
            return false;
        const double low = value->minimumValue().toDouble();
        const double high = value->maximumValue().toDouble();
        const InputScope scope(s.inside, s.insideWhat,
                               QStringLiteral("an accessibility call on ") + name);
        // a thousandths of the way between the bounds, rounded: bounds of 500 and 2500 with an a
        // of 250 give 1000.
        value->setCurrentValue(std::round(low + (high - low) * step.a / 1000.0));
        return true;
    }
    case Kind::AccessText: {
        QAccessibleEditableTextInterface *edit = face ? face->editableTextInterface() : nullptr;
        QAccessibleTextInterface *text = face ? face->textInterface() : nullptr;
        if (!edit || !text)
            return false;
        const InputScope scope(s.inside, s.insideWhat,
                               QStringLiteral("an accessibility call on ") + name);
        // The whole text, from 0 to its length, is replaced.
        edit->replaceText(0, text->characterCount(), step.text);
        return true;
    }
    case Kind::Board:
        break;
    }
    // Reached for Board steps, which never come here.
    return false;
}

bool Explorer::performItems(QWidget *control, const ExploreStep &step)
{
    auto *items = dynamic_cast<KvDrawnItems *>(control);
    // A control that does not draw items cannot take this step.
    if (!items)
        return false;
    // The top bar's window icons (minimise, zoom, close) are left out.
    const int count = control == state->app->viewTop() ? 3 : items->drawnItemCount();
    if (count == 0)
        return false;
    // The item is a modulo the count, so on the top bar it is one of the first three.
    const int item = step.a % count;
    const QString name = ExploreControls::nameOf(control) + u' ' + items->drawnItemName(item);
    if (step.kind == Kind::AccessPress) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QAccessibleInterface *child = face ? face->child(item) : nullptr;
        // The item must be an accessible child with actions; otherwise the step is not possible.
        if (!child || !child->actionInterface())
            return false;
        const InputScope scope(state->inside, state->insideWhat,
                               QStringLiteral("an accessibility call on ") + name);
        // The item's press action is used; a only picks the item.
        child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    if (control == state->app->viewTop())
        (void)control->grab(); // the tabs' outlines are made as the bar is drawn
    // The click lands at the centre of the item's drawn rectangle.
    const QPoint at = items->drawnItemRect(item).center();
    press(control, at);
    release(control, at);
    return true;
}

void Explorer::performBoard(const ExploreStep &step)
{
    VirtualBoard &board = backend.board();
    usbHid *hid = usbHid::sharedManager();
    switch (step.a) {
    case 0:
        board.clearFaults();
        // With no delay, a later request stays open for 2 steps in endStep.
        state->replyDelayMs = 0;
        break;
    case 1:
        board.delayReplies(Command::ReadPositions, step.b);
        // The delay is kept so that requests opened after this stay open longer.
        state->replyDelayMs = step.b;
        break;
    case 2:
        backend.unplug();
        waitFor([hid] { return !hid->connection(); }, "the unplugging");
        break;
    default: {
        // A motor the user left while the board was away is stopped first
        // when it comes back: a stop asked for then.
        const bool stopOwed = state->app->vc2()->logic().motion().stopPending().has_value();
        backend.plug();
        waitFor([hid] { return hid->connection(); }, "the link");
        // The reads that follow a reconnection are allowed as later commands. Later commands are
        // accepted both in the input and in the idle time, and they stay open for the next steps.
        state->allowed = {{}, {Command::ReadPositions, Command::ReadServoInfo}};
        if (stopOwed)
            state->allowed.now.insert(Command::MotorSpeed);
        break;
    }
    }
}

void Explorer::press(QWidget *target, const QPoint &at)
{
    State &s = *state;
    // A new press has not yet lost the pointer. buttonHeld is set before the press, so a dialog
    // the press opens marks the pointer as taken.
    s.pointerTaken = false;
    s.buttonHeld = true;
    const InputScope scope(s.inside, s.insideWhat,
                           QStringLiteral("a mouse press on ") + ExploreControls::nameOf(target));
    QTest::mousePress(target, Qt::LeftButton, {}, at);
}

// A window that opened while the button was down took the pointer: the
// release goes to it, not to the control.
void Explorer::release(QWidget *target, const QPoint &at)
{
    State &s = *state;
    s.buttonHeld = false;
    if (s.pointerTaken) {
        // The skipped release is noted in the step's printed line.
        s.asked.append(QStringLiteral("(the release went to the window)"));
        return;
    }
    const InputScope scope(s.inside, s.insideWhat,
                           QStringLiteral("a mouse release on ") + ExploreControls::nameOf(target));
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

// Lets the program run until a timer this long has fired: every timer due
// before it has fired too, however slow the machine.
void Explorer::settle(int ms)
{
    // A local single-shot timer; the wait ends only when it fires, or fatally after
    // kLongestWaitMs.
    QTimer sentinel;
    sentinel.setSingleShot(true);
    bool fired = false;
    QObject::connect(&sentinel, &QTimer::timeout, [&fired] { fired = true; });
    sentinel.start(ms);
    waitFor([&fired] { return fired; }, "a timer");
}

// --- the invariants

void Explorer::dialogShown()
{
    State &s = *state;
    if (!s.app)
        return; // the window is going
    QString text;
    // A new question takes precedence over a new tip. If neither is new, the text stays empty.
    if (s.presenter->questions.size() > s.seenQuestions)
        text = s.presenter->questions.last();
    else if (s.presenter->tips.size() > s.seenTips)
        text = s.presenter->tips.last();
    s.seenQuestions = s.presenter->questions.size();
    s.seenTips = s.presenter->tips.size();
    // A dialog inside input is a fault, but the dialog is still handled in full below.
    if (s.inside > 0)
        fail(Invariant::DialogInsideInput,
             QStringLiteral("\"%1\" opened inside %2").arg(text, s.insideWhat));
    if (s.buttonHeld)
        s.pointerTaken = true;
    // Frames come in before the outcome is judged, so a read sent just now can be ended by this
    // message.
    absorbFrames();
    readOutcome(text);
    // A real dialog is a modal window: it blocks the screens' window, and a
    // press held there ends with it.
    QDialog modal;
    modal.setAttribute(Qt::WA_ShowWithoutActivating);
    // The dialog is rejected as soon as its loop runs, so the modal loop turns once and returns
    // with no input.
    QTimer::singleShot(0, &modal, &QDialog::reject);
    modal.exec();
}

bool Explorer::answer(const QString &question)
{
    State &s = *state;
    // Answer letters are used in order; past the last one, the answer is No.
    const QChar choice = s.answered < s.step.answers.size() ? s.step.answers[s.answered] : u'N';
    ++s.answered;
    s.asked.append(QStringLiteral("\"%1\" → %2").arg(question, answerName(choice)));
    // Both Escape and No refuse the offer to read deviations first.
    if (question == KvLocalized(KV_KEY("read_dev_first")) && choice != u'Y')
        s.deviationOfferRefused = true;
    // Only Y answers yes; E differs from N only in the printed line.
    return choice == u'Y';
}

Explorer::Snapshot Explorer::snapshot() const
{
    Snapshot now;
    for (int i = 0; i < 2; ++i) {
        const KvConsoleLogic &logic = console(i)->consoleLogic();
        // A console counts as moving while its run has not stopped or while its soft start is
        // waiting.
        now.moving[size_t(i)] = !logic.runStopped() || logic.softStart().isWaiting();
        now.download = now.download || logic.groupDownload().isRunning();
    }
    const usbHid *hid = usbHid::sharedManager();
    // A download may be running in either console, in the link, or as the tool's batch.
    now.download = now.download || hid->download || state->app->vc2()->logic().batch().isRunning();
    now.connected = hid->connection();
    return now;
}

QList<QByteArray> Explorer::takeFrames()
{
    QList<QByteArray> taken;
    // Taking the frames empties the board's log, so each frame is seen once.
    for (const VirtualBoard::ReceivedFrame &frame : backend.board().frames())
        taken.append(frame.bytes);
    backend.board().clearFrames();
    return taken;
}

Explorer::Allowed Explorer::allowedFor(QWidget *control) const
{
    const AppDelegate &app = *state->app;
    const KvSteerDebuggingTool *tool = app.vc2();
    const KvToolTestPanel *test = tool->testPanel();
    const KvToolSettingsPanel *settings = tool->settingsPanel();
    // Each Allowed holds commands sent now, during the input, and ones that may come later. A
    // control that matches nothing below may send nothing.
    if (control == app.viewTop())
        return {{Command::ReadPositions, Command::MotorSpeed},
                {Command::ReadPositions, Command::ReadServoInfo}};
    // In a servo row, the small slider sends deviations, and any other control of the row moves
    // that one servo.
    if (auto *row = qobject_cast<KvSliderTextFieldView *>(control->parentWidget()))
        return {control == row->sliderSmall
                    ? QSet<int>{Command::SetDeviation, Command::ReadDeviations}
                    : QSet<int>{Command::MoveOne},
                {}};
    if (control == test->sliderPostion() || control == test->textDebuggingPostion())
        return {{Command::MoveOne}, {}};
    if (control == test->sliderSpeed() || control == test->textSpeed() || control == test->sege())
        return {{Command::MotorSpeed}, {}};
    if (control == settings->buttonRead())
        return {{Command::ReadServoInfo}, {}};
    if (control == settings->buttonSetting())
        return {{Command::WriteServoInfo}, {Command::ReadServoInfo}};
    if (control == tool->batchPanel()->buttonbatchDownload())
        return {{Command::Download}, {Command::Download}};
    // A button anywhere inside an action table may read and move, as a run does.
    for (const QWidget *up = control; up; up = up->parentWidget()) {
        if (qobject_cast<const KvActionTableView *>(up) && qobject_cast<QAbstractButton *>(control))
            return {{Command::ReadPositions, Command::MoveMany},
                    {Command::ReadPositions, Command::MoveMany}};
    }
    // The remaining controls are recognised by their tag.
    switch (KvTag::of(control)) {
    case KvTags::kTagResetServo:
        return {{Command::MoveMany}, {}};
    case KvTags::kTagReadDeviation:
        return {{Command::ReadDeviations}, {}};
    case KvTags::kTagDownloadDeviation:
        return {{Command::StoreDeviations}, {}};
    case KvTags::kTagRunAction:
        return {{Command::RunGroup}, {}};
    case KvTags::kTagStopActions:
        return {{Command::StopGroup}, {}};
    case KvTags::kTagSingleErase:
    case KvTags::kTagAllErase:
        return {{Command::EraseGroup}, {}};
    case KvTags::kTagDownload:
        return {{Command::Download}, {Command::Download}};
    case KvTags::kTagRunOnline:
        return {{Command::ReadPositions, Command::MoveMany},
                {Command::ReadPositions, Command::MoveMany}};
    case KvTags::kTagMotorOff:
        return {{Command::MotorsOff}, {}};
    case KvTags::kTagReadAngle:
        return {{Command::ReadPositions}, {}};
    default:
        return {};
    }
}

// A frame is explained by the step's action while its input lasts, and by
// a request still under way at any time: a run or soft start (moves and
// the reading before them), a download, a reply the step's action awaits.
void Explorer::checkFrames(const QList<QByteArray> &frames, bool idle)
{
    State &s = *state;
    // An accessible press of a button clicks it a moment later, as Qt's
    // buttons animate the click: what the click sends comes in the idle time.
    const bool deferred =
        s.step.kind == Kind::AccessPress && qobject_cast<QAbstractButton *>(s.control);
    // In the idle time the step's own commands are no longer allowed, except after a deferred
    // press. Later commands are always allowed.
    QSet<int> allowed = idle && !deferred ? QSet<int>() : s.allowed.now;
    allowed.unite(s.allowed.later);
    // A run or download seen in any of the three snapshots allows its frames in both batches.
    for (const Snapshot &at : {s.before, s.afterInput, s.afterSettle}) {
        if (at.moving[0] || at.moving[1])
            allowed.unite({Command::MoveMany, Command::ReadPositions});
        if (at.download)
            allowed.insert(Command::Download);
    }
    // Requests from earlier steps that are still open.
    for (const auto &[commands, stepsLeft] : std::as_const(s.openLater))
        allowed.unite(commands);
    for (const QByteArray &frame : frames) {
        // Only the first unexplained frame is reported.
        if (!allowed.contains(BoardFrames::commandOf(frame))) {
            fail(Invariant::UnaskedFrame,
                 QStringLiteral("the board got %1 %2, which %3 asked for")
                     .arg(hex(frame),
                          idle ? QStringLiteral("in the idle time after the step")
                               : QStringLiteral("during the step"),
                          QStringLiteral("neither the step nor a request under way")));
            return;
        }
    }
}

// What the board received becomes what the controls owe.
void Explorer::applyFrames(const QList<QByteArray> &frames)
{
    State &s = *state;
    // Consoles moving in any snapshot receive the moves. When none is moving, moves go to the
    // console shown.
    QList<int> movers;
    for (int i = 0; i < 2; ++i) {
        for (const Snapshot &at : {s.before, s.afterInput, s.afterSettle}) {
            if (at.moving[size_t(i)] && !movers.contains(i))
                movers.append(i);
        }
    }
    // -1 when the tool is shown: then only moves from a running console are owed by anything.
    const int shown = s.place < 2 ? s.place : -1;
    // Moves of a run pass keepPrevious, so two values stay allowed.
    const bool followsRun = !movers.isEmpty();
    if (movers.isEmpty() && shown >= 0)
        movers.append(shown);
    for (const QByteArray &frame : frames) {
        switch (BoardFrames::commandOf(frame)) {
        case Command::MoveOne:
            // Byte 4 is the servo, and the word at 5 is the position.
            if (shown >= 0)
                s.truth[size_t(shown)].setPosition(byteAt(frame, 4), wordAt(frame, 5));
            break;
        case Command::MoveMany:
            for (const int i : std::as_const(movers)) {
                for (const BoardFrames::ServoPosition &servo : BoardFrames::servosOfMove(frame))
                    s.truth[size_t(i)].setPosition(servo.servoId, servo.position, followsRun);
            }
            break;
        case Command::Download:
            // The rows follow the action being downloaded, though the servos
            // do not move: the program's own rule.
            if (shown >= 0) {
                for (const BoardFrames::ServoPosition &servo : downloadedServos(frame))
                    s.truth[size_t(shown)].setPosition(servo.servoId, servo.position, true);
            }
            break;
        case Command::SetDeviation:
            if (shown >= 0)
                s.truth[size_t(shown)].setDeviation(byteAt(frame, 4), qint8(byteAt(frame, 5)));
            break;
        case Command::ReadPositions:
            // Only a read asked for by the read-angle control is logged as the user's position
            // read.
            if (shown >= 0 && s.control && KvTag::of(s.control) == KvTags::kTagReadAngle)
                s.reads.append({Command::ReadPositions, shown, listedIds(frame)});
            break;
        case Command::ReadDeviations:
            if (shown >= 0)
                s.reads.append({Command::ReadDeviations, shown, listedIds(frame)});
            break;
        case Command::ReadServoInfo:
            // Only the tool's read button logs a servo-info read, and that read is owed to no
            // console.
            if (s.control == s.app->vc2()->settingsPanel()->buttonRead())
                s.reads.append({Command::ReadServoInfo, -1, {}});
            break;
        default:
            break;
        }
    }
}

// The messages that end a read the user asked for; one that ends none is
// an outcome nobody asked for. What was read becomes what the controls owe.
void Explorer::readOutcome(const QString &text)
{
    State &s = *state;
    const bool success = text == KvLocalized(KV_KEY("read_success"));
    const bool positionsMissing =
        text.startsWith(KvLocalized(s.app->vc()->consoleLogic().config().positionsMissingKey)) ||
        text.startsWith(KvLocalized(s.app->vc1()->consoleLogic().config().positionsMissingKey));
    const bool deviationsMissing = text.startsWith(KvLocalized(KV_KEY("read_dev_erro")));
    const bool positionsTimeout = text == KvLocalized(KV_KEY("wait_timeout"));
    const bool deviationsTimeout = text == KvLocalized(KV_KEY("read_timeout"));
    // Messages that end no read are ignored.
    if (!success && !positionsMissing && !deviationsMissing && !positionsTimeout &&
        !deviationsTimeout)
        return;
    // The oldest logged read this message can end. Servo info is ended by success or by the
    // deviation-timeout text.
    const auto owed = std::find_if(s.reads.begin(), s.reads.end(), [&](const State::Read &read) {
        if (read.command == Command::ReadPositions)
            return success || positionsMissing || positionsTimeout;
        if (read.command == Command::ReadServoInfo)
            return success || deviationsTimeout;
        return success || deviationsMissing || deviationsTimeout;
    });
    if (owed == s.reads.end()) {
        // A timeout with no read under way is not a fault, so only success and missing-value
        // messages count as stray.
        if (!positionsTimeout && !deviationsTimeout)
            fail(Invariant::StrayOutcome,
                 QStringLiteral("\"%1\" was shown, but no read asked by the user was under way")
                     .arg(text));
        return;
    }
    const State::Read read = *owed;
    // Each read ends once; a second message for it finds nothing.
    s.reads.erase(owed);
    // A timeout read nothing, and the tool's read is owed to no console.
    if (positionsTimeout || deviationsTimeout || read.console < 0)
        return;
    for (const int id : read.ids) {
        const VirtualBoard::Servo servo = backend.board().servo(id);
        // A disconnected servo gives nothing to owe.
        if (!servo.connected)
            continue;
        if (read.command == Command::ReadPositions)
            s.truth[size_t(read.console)].setReadPosition(id, servo.position);
        else
            s.truth[size_t(read.console)].setDeviation(id, servo.deviation);
    }
}

void Explorer::endStep(const QList<QByteArray> &frames)
{
    State &s = *state;
    // Requests whose frames may still come; they last as long as a late
    // reply can keep them going.
    for (auto &[commands, stepsLeft] : s.openLater)
        --stepsLeft;
    s.openLater.removeIf([](const auto &open) { return open.second <= 0; });
    if (!s.allowed.later.isEmpty())
        s.openLater.append({s.allowed.later, 2 + s.replyDelayMs / kSettleMs});
    if (s.place < 2) {
        KvConsoleScreen *screen = console(s.place);
        ExploreTruth &truth = s.truth[size_t(s.place)];
        // Without a board the user composes poses: nothing is owed to it.
        if (!s.before.connected && !s.afterSettle.connected) {
            truth.takePositionsShown(*screen);
            truth.takeDeviationsShown(*screen);
        }
        // The rule of "reset_deviation": every row shows 0, nothing is sent.
        if (s.control && KvTag::of(s.control) == KvTags::kTagResetDeviation) {
            // The shown deviations become owed only when every row shows 0; otherwise the usual
            // check runs.
            const bool allZero = std::all_of(
                screen->servoRows().begin(), screen->servoRows().end(),
                [](const KvSliderTextFieldView *row) { return row->sliderSmall->value() == 0; });
            if (allZero)
                truth.takeDeviationsShown(*screen);
        }
    }
    // Tool frames are checked only when the step began on the tool.
    if (s.place == 2)
        checkTool(frames);
    checkScreens();
}

void Explorer::checkScreens()
{
    State &s = *state;
    // The place shown now is checked, which the step may have changed from the one it began on.
    const int shown = shownPlace();
    if (shown >= 2)
        return;
    const Snapshot &now = s.afterSettle;
    // Positions are skipped while that console moves or a download runs, judged after the idle
    // time.
    const bool positions = !now.moving[size_t(shown)] && !now.download;
    if (const std::optional<ExploreTruth::Difference> difference =
            s.truth[size_t(shown)].differences(*console(shown), positions))
        fail(difference->readBack ? Invariant::ReadBackNotShown : Invariant::ShownDiffersFromBoard,
             difference->message);
}

// Each frame the tool sends carries what its fields show.
void Explorer::checkTool(const QList<QByteArray> &frames)
{
    State &s = *state;
    const KvSteerDebuggingTool *tool = s.app->vc2();
    const KvToolTestPanel *test = tool->testPanel();
    const int id = fieldNumber(tool->settingsPanel()->textID());
    auto expect = [this](const QString &what, int sent, int shown) {
        if (sent != shown)
            fail(Invariant::FieldDiffersFromFrame,
                 QStringLiteral("the %1 sent is %2, the field shows %3")
                     .arg(what)
                     .arg(sent)
                     .arg(shown));
    };
    // The last of each kind: a press-and-hold or a drag sends several.
    std::map<int, QByteArray> last;
    // Only the last frame of each command is compared.
    for (const QByteArray &frame : frames)
        last[BoardFrames::commandOf(frame)] = frame;
    for (const auto &[command, frame] : last) {
        switch (command) {
        case Command::MoveOne:
            // Byte 4 is the ID, the word at 5 the position, and the word at 7 the time.
            expect(QStringLiteral("servo ID"), byteAt(frame, 4), id);
            expect(QStringLiteral("position"), wordAt(frame, 5),
                   fieldNumber(test->textDebuggingPostion()));
            expect(QStringLiteral("time"), wordAt(frame, 7),
                   fieldNumber(test->textDebuggingtime()));
            break;
        case Command::MotorSpeed:
            // Only speed frames with byte 5 equal to 1 are checked.
            if (byteAt(frame, 5) == 1) {
                expect(QStringLiteral("servo ID"), byteAt(frame, 4), id);
                // The speed is a signed 16-bit word: 0xFF9C is -100.
                expect(QStringLiteral("speed"), qint16(wordAt(frame, 6)),
                       fieldNumber(test->textSpeed()));
            }
            break;
        case Command::WriteServoInfo:
            // The ID written is compared with the field as it stood before the step's input.
            expect(QStringLiteral("ID written"), byteAt(frame, 4), s.idAtStart);
            break;
        default:
            break;
        }
    }
    // A whole number typed and confirmed, or set through the accessibility
    // interface, stays in its field as typed when its range takes it.
    const auto *field = qobject_cast<BRNumberField *>(s.control);
    const std::optional<int> typed = typedNumber(s.step.text);
    const bool confirmed =
        s.step.kind == Kind::AccessText || (s.step.kind == Kind::Type && s.step.b);
    if (!field || !typed || !confirmed)
        return;
    // The speed field takes negatives down to -kFastestSpeed, and other fields start at 0. "-5"
    // typed with Return into the speed field must show -5; typed into another field, it is out of
    // range and not checked.
    const int lowest = field == test->textSpeed() ? -KvServoMotion::kFastestSpeed : 0;
    if (*typed >= lowest && *typed <= int(field->max()))
        expect(QStringLiteral("number typed"), *typed, fieldNumber(field));
}

void Explorer::fail(Invariant invariant, const QString &message)
{
    State &s = *state;
    // Only the first fault of a run is kept, and ignored invariants never record one.
    if (s.fault || ignoredInvariants.contains(invariant))
        return;
    s.fault = Fault{invariant, s.index, message};
}

// --- shrinking

QList<ExploreStep> Explorer::shrink(const QList<ExploreStep> &steps, Invariant invariant)
{
    int replays = 0;
    // A candidate counts only if it breaks the same invariant, and every replay counts toward the
    // cap.
    auto failsAlike = [&](const QList<ExploreStep> &candidate, QList<ExploreStep> &taken) {
        ++replays;
        const Outcome outcome = replay(candidate);
        if (!outcome.fault || outcome.fault->invariant != invariant)
            return false;
        taken = outcome.steps;
        return true;
    };
    QList<ExploreStep> current = steps;
    // Removal starts with chunks of half the list: 8 steps try removing 0 to 3, then 4 to 7.
    qsizetype chunk = std::max<qsizetype>(1, current.size() / 2);
    while (replays < kMostShrinkReplays) {
        bool removed = false;
        for (qsizetype start = 0; start < current.size() && replays < kMostShrinkReplays;) {
            QList<ExploreStep> candidate = current;
            // After a successful removal, start stays where it is, because the next chunk has
            // moved into its place.
            candidate.remove(start, std::min(chunk, current.size() - start));
            QList<ExploreStep> taken;
            // An empty candidate is never tried.
            if (!candidate.isEmpty() && failsAlike(candidate, taken)) {
                current = taken;
                removed = true;
            } else {
                start += chunk;
            }
        }
        // A pass that removes nothing halves the chunk. A pass at chunk 1 that removes nothing
        // ends the search.
        if (!removed) {
            if (chunk == 1)
                break;
            chunk = std::max<qsizetype>(1, chunk / 2);
        }
    }
    return current;
}

QString Explorer::code(const QList<ExploreStep> &steps)
{
    // Names in the order of ExploreStep::Kind, since the kind's value indexes them.
    static const QStringList kinds{
        QStringLiteral("Click"),       QStringLiteral("Hold"),       QStringLiteral("Drag"),
        QStringLiteral("Keys"),        QStringLiteral("Type"),       QStringLiteral("AccessPress"),
        QStringLiteral("AccessValue"), QStringLiteral("AccessText"), QStringLiteral("Board")};
    QStringList lines;
    for (const ExploreStep &step : steps)
        lines.append(QStringLiteral("{K::%1, %2, %3, %4, %5, u\"%6\"_s, u\"%7\"_s},")
                         .arg(kinds[int(step.kind)])
                         .arg(step.place)
                         .arg(step.control)
                         .arg(step.a)
                         .arg(step.b)
                         .arg(step.text, step.answers));
    return lines.join(u'\n');
}
