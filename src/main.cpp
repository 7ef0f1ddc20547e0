#include "Api/usbHid.h"
#include "AppCommandLine.h"
#include "AppDelegate.h"
#include "AppQuit.h"
#include "Base/KvToolsDialogs.h"
#include "Base/OutsideText.h"
#include "Classes/View/image/KvToolsImages.h"
#include "Classes/View/tips/ModeWindowPresenter.h"
#include "Classes/View/window/KvWindow.h"
#include "FirstFrameWatch.h"
#include "QtSessionShutdown.h"
#include "SingleInstance.h"
#include "StartupTrace.h"
#include "VirtualHidBackend.h"
#include "VirtualSerialPort.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

QStringList argumentsAfterName(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help and version are answered before QApplication exists, as they need
// no display.
std::optional<int> answered(const AppCommandLine &line)
{
    if (line.request() == AppCommandLine::Request::Help)
        std::fputs(qUtf8Printable(AppCommandLine::usage()), stdout);
    else if (line.request() == AppCommandLine::Request::Version)
        std::puts(qUtf8Printable(AppCommandLine::version()));
    else
        return std::nullopt;
    return 0;
}

// What is left once QApplication took its own options.
bool refusedLeftOver(const AppCommandLine &line)
{
    if (line.request() != AppCommandLine::Request::Unknown)
        return false;
    const QString argument = OutsideText::escaped(line.unknownArgument(), OutsideText::kLongestPath);
    std::fprintf(stderr, "calyxor: unknown argument %s\n%s", qUtf8Printable(argument),
                 qUtf8Printable(AppCommandLine::usage()));
    return true;
}

// The running instance is asked to quit (it asks about unsaved work
// itself). With none running there is nothing left to do: not an error.
int quitRunningInstance()
{
    SingleInstance instance;
    if (!instance.handOverToRunningInstance(SingleInstance::Request::Quit))
        std::puts("calyxor: Calyxor is not running, nothing to quit");
    return 0;
}

// For the start-up benchmark and the tests that start the program: say when
// the window's first frame is on screen, then quit.
std::unique_ptr<FirstFrameWatch> reportShownAndQuitWhenAsked(QWidget *window)
{
    if (qEnvironmentVariable("CALYXOR_EXIT_WHEN_SHOWN") != QStringLiteral("1"))
        return nullptr;
    return std::make_unique<FirstFrameWatch>(window, [] {
        std::puts("calyxor: window shown");
        std::fflush(stdout);
        QApplication::quit();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    StartupTrace::mark("main");
    const AppCommandLine line(argumentsAfterName(argc, argv));
    if (const std::optional<int> status = answered(line))
        return *status;
    // Asking another instance needs no display either.
    if (line.request() == AppCommandLine::Request::Quit) {
        const QCoreApplication core(argc, argv);
        return quitRunningInstance();
    }
    QApplication app(argc, argv);
    StartupTrace::mark("application object made");
    const AppCommandLine leftOver(QCoreApplication::arguments().mid(1));
    if (leftOver.request() == AppCommandLine::Request::Quit)
        return quitRunningInstance();
    if (refusedLeftOver(leftOver))
        return 2;
    QApplication::setOrganizationName(QStringLiteral("Calyxor"));
    QApplication::setApplicationName(QStringLiteral("Calyxor"));
    QApplication::setApplicationVersion(QStringLiteral(CALYXOR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("calyxor"));
    // Closing the window keeps the program (and its screens' state) alive.
    QApplication::setQuitOnLastWindowClosed(false);

    // A scenario that cannot be read is said even when another instance
    // would take over: the user asked for something that will not happen.
    QString scenarioError;
    std::unique_ptr<VirtualHidBackend> virtualBoard = VirtualHidBackend::fromEnvironment(scenarioError);
    if (!scenarioError.isEmpty()) {
        const QString shown = OutsideText::oneLine(scenarioError);
        std::fprintf(stderr, "calyxor: %s\n", qUtf8Printable(shown));
        return 2;
    }

    SingleInstance instance;
    if (instance.handOverToRunningInstance())
        return 0;
    StartupTrace::mark("no other instance running");

    ModeWindowPresenter presenter;
    KvTools::setMessagePresenter(&presenter);

    // The virtual board is reached both ways, as a real one is: as a USB
    // device and behind a serial port.
    std::unique_ptr<VirtualSerialPort> virtualSerialPort;
    if (virtualBoard) {
        virtualSerialPort = VirtualSerialPort::fromEnvironment(virtualBoard->sharedBoard());
        usbHid::useBackend(std::move(virtualBoard));
    }

    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    StartupTrace::mark("window laid out");
    KvWindow *window = delegate.window();
    window->setWindowIcon(QIcon(KvTools::pixmapNamed(QStringLiteral("calyxor"), QSize(256, 256))));
    // Every way out goes through quitting, which asks about unsaved actions.
    AppQuit quitting(delegate);
    QObject::connect(&quitting, &AppQuit::quitConfirmed, &app, &QApplication::quit);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &quitting,
                     [&quitting](QSessionManager &manager) {
                         QtSessionShutdown session(manager);
                         quitting.commitData(session);
                     });
    instance.listen([&delegate] { delegate.applicationShouldHandleReopen(); },
                    [&quitting] { quitting.requestQuit(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [&delegate] { delegate.applicationWillTerminate(); });

    const std::unique_ptr<FirstFrameWatch> shownReport = reportShownAndQuitWhenAsked(window);
    delegate.showWindow();
    StartupTrace::mark("window shown");
    return QApplication::exec();
}
