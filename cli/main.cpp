// calyxor-cli: the board from a shell, for scripts and headless robots.
#include "Api/DesktopNotifier.h"
#include "Api/HidapiBackend.h"
#include "Api/usbHid.h"
#include "Base/OutsideText.h"
#include "CliArguments.h"
#include "CliRunner.h"
#include "FrameTracingBackend.h"
#include "VirtualBoardScenario.h"
#include "VirtualHidBackend.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

namespace {

// The command line's scenario; the environment's only for a virtual board
// the command line asks for, so that no setting left in a shell turns a
// script away from the real board.
QString scenarioPath(const CliArguments &arguments)
{
    if (!arguments.scenarioPath.isEmpty())
        return arguments.scenarioPath;
    if (!arguments.useVirtualBoard)
        return {};
    return qEnvironmentVariable(VirtualBoardScenario::kEnvironmentVariable);
}

std::unique_ptr<HidBackend> chosenBackend(const CliArguments &arguments,
                                          const std::optional<VirtualBoardScenario> &scenario,
                                          QTextStream &out)
{
    std::unique_ptr<HidBackend> backend;
    if (arguments.useVirtualBoard) {
        auto virtualBackend = std::make_unique<VirtualHidBackend>();
        if (scenario)
            virtualBackend->applyScenario(*scenario);
        backend = std::move(virtualBackend);
    } else {
        backend = std::make_unique<HidapiBackend>();
    }
    if (arguments.printFrames)
        backend = std::make_unique<FrameTracingBackend>(std::move(backend), out);
    return backend;
}

// Help and version go to stdout with success, as a shell user expects.
int answer(CliArguments::Request request, QTextStream &out)
{
    out << (request == CliArguments::Request::Help ? CliArguments::usage()
                                                   : CliArguments::version() + u'\n')
        << Qt::flush;
    return CliRunner::Success;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Calyxor"));
    QCoreApplication::setApplicationName(QStringLiteral("Calyxor"));
    // The link's own log lines are for the application's log, not for scripts.
    QLoggingCategory::setFilterRules(QStringLiteral("calyxor.*.info=false\ncalyxor.*.warning=false"));
    // A script's board coming and going is no news for the desktop.
    DesktopNotifier::setDesktopNotificationsEnabled(false);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    const std::optional<CliArguments> arguments =
        CliArguments::parse(QCoreApplication::arguments().mid(1), error);
    if (!arguments) {
        err << "calyxor-cli: " << OutsideText::oneLine(error) << '\n'
            << CliArguments::usage() << Qt::flush;
        return CliRunner::UsageError;
    }
    if (arguments->request != CliArguments::Request::Command)
        return answer(arguments->request, out);

    std::optional<VirtualBoardScenario> scenario;
    if (const QString path = scenarioPath(*arguments); !path.isEmpty()) {
        bool unreadable = false;
        scenario = VirtualBoardScenario::fromFile(path, error, &unreadable);
        if (!scenario) {
            err << "calyxor-cli: " << OutsideText::oneLine(error) << Qt::endl;
            return unreadable ? CliRunner::FileError : CliRunner::UsageError;
        }
    }

    CliRunner runner(*arguments, out, err);
    usbHid *link = nullptr;
    if (CliRunner::needsBoard(arguments->command)) {
        usbHid::useBackend(chosenBackend(*arguments, scenario, out));
        link = usbHid::sharedManager();
        link->setDelegate(&runner);
    }
    const int status = runner.run(link);
    if (link)
        link->setDelegate(nullptr);
    return status;
}
