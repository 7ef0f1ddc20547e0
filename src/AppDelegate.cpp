#include "AppDelegate.h"

#include "Api/usbHid.h"
#include "Base/AppSettings.h"
#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Base/KvNotificationCenter.h"
#include "Base/KvToolsDialogs.h"
#include "Base/QtTranslations.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikLayout.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/VC/tool/KvSteerDebuggingTool.h"
#include "Classes/VC/tool/KvToolLayout.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/window/KvTabView.h"
#include "Classes/View/window/KvWindow.h"
#include "Classes/View/window/KvWindowView.h"
#include "FirstFrameWatch.h"
#include "StartupTrace.h"
#include "WindowSizeRule.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcApp, "calyxor.app", QtInfoMsg)

namespace {

enum Tab
{
    ConsoleTab,
    RobotTab,
    ToolTab,
};

} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent), mainWindow(std::make_unique<KvWindow>())
{
    mainWindow->setWindowTitle(QStringLiteral("Calyxor"));
    mainWindow->resize(WindowSizeRule::kFixedSize);
    auto *content = new KvWindowView(mainWindow.get());
    auto *windowLayout = new QVBoxLayout(mainWindow.get());
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(content);
    tabs = new KvTabView(content);
    tabs->setAccessibleName(QStringLiteral("Calyxor"));
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    QElapsedTimer cost;
    cost.start();

    // The screens behind the other tabs are not seen at start: they are
    // built once the window is on screen, or as soon as they are needed.
    console = new KvMainViewController;
    StartupTrace::mark("console built");
    usbHid::sharedManager(); // the link starts with the screens that use it
    tabs->addTab(console, QString());
    tabs->addDeferredTab([this] { return robotConsole = new KvRavikViewController; },
                         KvRavikLayout::minimumSize(), QStringLiteral("Ravik"));
    tabs->addDeferredTab([this] { return tool = new KvSteerDebuggingTool; },
                         KvToolLayout::minimumSize(), QString());
    changeLanguage();
    mainWindow->setMovableByWindowBackground(true);
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { changeLanguage(); });

    qCInfo(lcApp, "－－－－－－启动cost time = %f ms(毫秒)", cost.nsecsElapsed() / 1.0e6);

    auto *content = tabs->parentWidget();
    topBar = new KvTopBlackView(content);
    topBar->setDelegate(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(topBar);
    contentLayout->addWidget(tabs, 1);

    const QScreen *screen = QGuiApplication::primaryScreen();
    applyWindowSizeRule(screen ? screen->geometry().size() : QSize(),
                        screen ? screen->availableGeometry().size() : QSize());
    connect(mainWindow.get(), &KvWindow::windowDidResize, this, &AppDelegate::windowDidResize);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationDidBecomeActive();
    });
}

QSize AppDelegate::roomyWindowSize(int screenWidth)
{
    const int captionHeight = KvViewInit::captionHeightForScreenWidth(screenWidth);
    return KvMainLayout::roomySize(captionHeight)
               .expandedTo(KvRavikLayout::spaciousSize())
               .expandedTo(KvToolLayout::spaciousSize()) +
           QSize(0, KvTopBlackView::kBarHeight);
}

void AppDelegate::applyWindowSizeRule(const QSize &screen, const QSize &available)
{
    // A hidden window's layouts keep what they measured before: measure
    // afresh, inside out.
    for (QWidget *widget = tabs; widget != mainWindow.get(); widget = widget->parentWidget())
        widget->updateGeometry();
    const WindowSizeRule rule = WindowSizeRule::forScreen(
        screen, available, mainWindow->minimumSizeHint(), roomyWindowSize(screen.width()));
    mainWindow->setMinimumSize(rule.minimum);
    mainWindow->setMaximumSize(rule.maximum);
    mainWindow->resize(rule.initial);
}

// While the serial link is open no tab is pressed, not even the shown one;
// during a download the screens stay as they are.
bool AppDelegate::mayPressTab(bool sameTab)
{
    const usbHid *link = usbHid::sharedManager();
    if (console && console->serialLink()->isSerialPortOpen()) {
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("operation_fail")));
        return false;
    }
    if (sameTab)
        return false;
    if (link->download) {
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("progress")));
        return false;
    }
    return true;
}

void AppDelegate::selectTitleIndex(int target)
{
    if (usbHid::sharedManager()->motorMode && target != ToolTab) {
        // The tool stays until the user has answered, and the question opens
        // once the press that asked has returned.
        topBar->setIndex(ToolTab);
        topBar->update();
        KvTools::afterInput(this, [this, target] { leaveMotorMode(target); });
        return;
    }
    tabs->setCurrentIndex(target);
}

void AppDelegate::leaveMotorMode(int target)
{
    if (usbHid::sharedManager()->motorMode &&
        !KvTools::showCancelAndOkWithMessage(KvLocalized(KV_KEY("motor_mode_comfire"))))
        return;
    // Back to servo mode, as if the user had picked the first segment: the
    // motor is stopped, or, without a board, the user is warned that it may
    // still turn and its stop goes first when the board is back.
    vc2()->logic().motion().selectMode(0);
    topBar->setIndex(target);
    topBar->update();
    tabs->setCurrentIndex(target);
}

void AppDelegate::applicationWillTerminate()
{
    // The stop is queued before the link closes, and the link's writer sends
    // what was queued before it ends. Only the tool turns a motor.
    if (tool)
        tool->logic().motion().stopMotor();
}

void AppDelegate::changeLanguage()
{
    QtTranslations::follow();
    tabs->setTabText(ConsoleTab, KvLocalized(KV_KEY("normal_mode")));
    tabs->setTabText(ToolTab, KvLocalized(KV_KEY("servo_adjust")));
}

void AppDelegate::showWindow()
{
    Qt::WindowStates state = mainWindow->windowState() & ~Qt::WindowMinimized;
    state.setFlag(Qt::WindowMaximized, storedZoom());
    mainWindow->setWindowState(state);
    if (!firstFrame)
        firstFrame = std::make_unique<FirstFrameWatch>(mainWindow.get(), [this] {
            StartupTrace::mark("first frame painted");
            // After whatever else waits for the first frame.
            QTimer::singleShot(0, this, &AppDelegate::buildNextHiddenScreen);
        });
    mainWindow->show();
}

// One screen each turn of the event loop, so that input is not held up
// for all of them at once.
void AppDelegate::buildNextHiddenScreen()
{
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isBuilt(tab)) {
            tabs->page(tab);
            StartupTrace::mark("hidden screen built");
            QTimer::singleShot(0, this, &AppDelegate::buildNextHiddenScreen);
            return;
        }
    }
}

KvRavikViewController *AppDelegate::vc1() const
{
    return static_cast<KvRavikViewController *>(tabs->page(RobotTab));
}

KvSteerDebuggingTool *AppDelegate::vc2() const
{
    return static_cast<KvSteerDebuggingTool *>(tabs->page(ToolTab));
}

void AppDelegate::rememberZoom()
{
    // A minimised window keeps its zoom to come back with.
    if (mainWindow->isMinimized())
        return;
    // Resizes come many a second while the user drags: the preferences are
    // read once and written only when the zoom changed.
    const bool zoomed = mainWindow->isZoomed();
    if (zoomed == storedZoom())
        return;
    AppSettings::setValue(AppSettings::kWindowZoomedKey,
                          zoomed ? QStringLiteral("1") : QStringLiteral("0"));
    rememberedZoom = zoomed;
}

bool AppDelegate::storedZoom()
{
    if (!rememberedZoom)
        rememberedZoom = AppSettings::value(AppSettings::kWindowZoomedKey) == QStringLiteral("1");
    return *rememberedZoom;
}

void AppDelegate::windowDidResize()
{
    rememberZoom();
    mainWindow->setMovableByWindowBackground(!mainWindow->isZoomed());
    if (topBar)
        topBar->update();
}

void AppDelegate::applicationShouldHandleReopen()
{
    showWindow();
    mainWindow->raise();
    mainWindow->activateWindow();
}

void AppDelegate::applicationDidBecomeActive()
{
    if (topBar)
        topBar->update();
}
