// Any reports from the board, while either console waits for one of its
// requests (or for none): nothing may crash or read out of bounds, and a
// made-up reply must never pass for an answer that was not asked for.
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "FuzzLink.h"
#include "QuietConsoleView.h"

#include <QStringList>

namespace {

enum class Request
{
    None,
    ReadPositions,
    ReadDeviations,
    EraseGroup,
    Download,
    ServoInfo,
    Count,
};

// Says yes to every question (the erase asks first) and keeps every message.
struct RecordingPresenter : MessagePresenter
{
    void showTip(const QString &text) override { tips.append(text); }
    bool askQuestion(const QString &) override { return true; }
    QStringList runOpenPanel(const FilePanelRequest &) override { return {}; }
    QString runSavePanel(const FilePanelRequest &) override { return {}; }
    QStringList tips;
};

struct Fixture
{
    Fixture()
    {
        KvTools::setMessagePresenter(&presenter);
        normal = std::make_unique<KvConsoleLogicOf<KvPwmModel>>(normalView, *fuzz.link);
        robot = std::make_unique<KvConsoleLogicOf<KvRavikPwmModel>>(robotView, *fuzz.link);
    }

    FuzzLink fuzz;
    RecordingPresenter presenter;
    QuietView normalView{40};
    QuietView robotView{16};
    std::unique_ptr<KvConsoleLogicOf<KvPwmModel>> normal;
    std::unique_ptr<KvConsoleLogicOf<KvRavikPwmModel>> robot;
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void ask(KvConsoleLogic &console, Request request)
{
    switch (request) {
    case Request::ReadPositions:
        console.buttonClick(KvConsoleLogic::kTagReadAngle);
        break;
    case Request::ReadDeviations:
        console.buttonClick(KvConsoleLogic::kTagReadDeviation);
        break;
    case Request::EraseGroup:
        console.buttonClick(KvConsoleLogic::kTagSingleErase);
        break;
    case Request::Download:
        console.buttonClick(KvConsoleLogic::kTagAddAction);
        console.buttonClick(KvConsoleLogic::kTagAddAction);
        console.buttonClick(KvConsoleLogic::kTagDownload);
        break;
    case Request::ServoInfo:
        fixture().fuzz.link->sendReadServoInfo();
        break;
    case Request::None:
    case Request::Count:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Fixture &f = fixture();
    const bool robotScreen = data[0] & 1;
    const auto request = static_cast<Request>((data[0] >> 1) % int(Request::Count));
    KvConsoleLogic &console = robotScreen ? static_cast<KvConsoleLogic &>(*f.robot)
                                          : static_cast<KvConsoleLogic &>(*f.normal);

    f.fuzz.replug();
    console.initData();
    while (console.actionCount() > 0) {
        console.listEditor().tableSelectionDidChange(0);
        console.buttonClick(KvConsoleLogic::kTagDeleteAction);
    }
    f.fuzz.link->setDelegate(&console);
    f.presenter.tips.clear();
    ask(console, request);
    const qsizetype actionsBefore = console.actionCount();

    f.fuzz.deliver(FuzzLink::reportsOf(data + 1, size - 1));

    // A reading adds one action at most, and only when positions were asked for.
    const qsizetype added = console.actionCount() - actionsBefore;
    require(added == 0 || (added == 1 && request == Request::ReadPositions));
    // "Erased" only after an erase was asked.
    if (request != Request::EraseGroup)
        require(!f.presenter.tips.contains(KvLocalized(KV_KEY("erase_success"))));
    // A download is told complete only after its last step went out.
    if (f.presenter.tips.contains(KvLocalized(KV_KEY("download_success"))))
        require(request == Request::Download
                && f.fuzz.backend->board().frames().size() >= 6);
    f.fuzz.link->setDelegate(nullptr);
    return 0;
}
