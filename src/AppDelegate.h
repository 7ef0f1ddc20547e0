#pragma once

#include "Classes/View/topbar/KvTopBlackViewDelegate.h"

#include <QObject>

#include <memory>
#include <optional>

class FirstFrameWatch;
class KvMainViewController;
class KvRavikViewController;
class KvSteerDebuggingTool;
class KvTabView;
class KvTopBlackView;
class KvWindow;

// Owns the main window, its three screens and the top bar; starts them in
// order, switches screens for the top bar (asking before it leaves the tool
// while a servo runs as a motor), keeps the tab labels in the chosen
// language and brings the window back when the program is started again.
class AppDelegate : public QObject, public KvTopBlackViewDelegate
{
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The start-up sequence; the window is shown by the caller, through showWindow.
    void applicationDidFinishLaunching();
    // The program is about to end: a servo turning as a motor is stopped first.
    void applicationWillTerminate();
    // Shows the window as the user last left it, zoomed or not.
    void showWindow();
    // The top bar picked a screen (its highlight has moved already).
    bool mayPressTab(bool sameTab) override;
    void selectTitleIndex(int target) override;
    // The tab labels in the chosen language.
    void changeLanguage();
    // A zoomed window cannot be dragged by its background; a normal one can.
    // The zoom is remembered for the next showWindow, also in the next run.
    void windowDidResize();
    // The program was started again: the same window comes to the front.
    void applicationShouldHandleReopen();
    // The zoom icon follows the window's state.
    void applicationDidBecomeActive();

    // The window's limits on a screen of this size with this much of it
    // available (WindowSizeRule).
    void applyWindowSizeRule(const QSize &screen, const QSize &available);
    // What the screens need for their roomy arrangements, with the top bar.
    static QSize roomyWindowSize(int screenWidth);

    KvWindow *window() const { return mainWindow.get(); }
    KvTabView *tabView() const { return tabs; }
    KvMainViewController *vc() const { return console; }
    // Built now if they were not yet.
    KvRavikViewController *vc1() const;
    KvSteerDebuggingTool *vc2() const;
    KvTopBlackView *viewTop() const { return topBar; }

private:
    // Asks before it leaves the tool for target while a servo runs as a motor.
    void leaveMotorMode(int target);
    void rememberZoom();
    void buildNextHiddenScreen();
    // The zoom in the preferences, read once.
    bool storedZoom();

    std::optional<bool> rememberedZoom;
    std::unique_ptr<KvWindow> mainWindow;
    std::unique_ptr<FirstFrameWatch> firstFrame;
    KvTabView *tabs = nullptr;
    KvMainViewController *console = nullptr;
    KvRavikViewController *robotConsole = nullptr;
    KvSteerDebuggingTool *tool = nullptr;
    KvTopBlackView *topBar = nullptr;
};
