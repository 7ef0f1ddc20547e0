#pragma once

#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "RecordingConsoleView.h"
#include "ScriptedPresenter.h"
#include "VirtualLink.h"

#include <memory>

// A normal console over a recording view, its dialogs answered by a script,
// its link over the virtual board: made anew for each test of a program.
struct ConsoleFixture
{
    using NormalLogic = KvConsoleLogicOf<KvPwmModel>;

    // Once per program, before the link's first use.
    void installLink()
    {
        link = VirtualLink::install();
        backend = link.backend;
        hid = link.hid;
    }

    // Before each test: the board plugged in and a fresh console.
    void makeConsole(int servoCount = KvConsoleConfig::normal().servoCount)
    {
        link.setLink(true);
        presenter = std::make_unique<ScriptedPresenter>();
        view = std::make_unique<RecordingConsoleView>(servoCount);
        logic = std::make_unique<NormalLogic>(*view, *hid);
    }

    // The console as the first screen goes through it: shown, then set up.
    void showAndSetUp()
    {
        logic->viewWillAppear();
        logic->viewDidAppear();
        logic->initData();
    }

    // After each test: the console gone and the link's flags as at start.
    void dropConsole()
    {
        logic.reset();
        view.reset();
        presenter.reset();
        hid->download = false;
    }

    VirtualLink link;
    VirtualHidBackend *backend = nullptr;
    usbHid *hid = nullptr;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<RecordingConsoleView> view;
    std::unique_ptr<NormalLogic> logic;
};
