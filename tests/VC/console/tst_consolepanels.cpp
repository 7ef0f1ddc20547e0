/*
 * Tests the shared console panels one at a time. Each panel is built over a KvCommandControls that
 * wraps the fixture's console logic, and is placed in a shown host widget. init builds a fresh
 * console, command controls and host before every test. cleanup tears them down in reverse order,
 * host first, so the widgets parented to it are gone before the command controls and logic they
 * were made from. Each test drives one panel: a button's tag dispatch, a switch the download gate
 * refuses, the link label's order of states, the path bar's elision and the run row's layout in
 * every language.
 */
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvFilePathBar.h"
#include "Classes/VC/console/KvLinkPanel.h"
#include "Classes/VC/console/KvRunPanel.h"
#include "Classes/View/button/KvSwitch.h"
#include "ConsoleFixture.h"
#include "Settle.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// The shared console panels on their own, over a real console logic and the
// virtual board: what each holds beyond handing its controls' tags on.
class TestConsolePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void aButtonDispatchesItsTagOnce();
    void aSwitchTheGateRefusesGoesBack();
    void linkLabel_data();
    void linkLabel();
    void pathBarShortensLongPathsAndKeepsThemWhole();
    void runRowFollowsTheCaptionInEveryLanguage();

private:
    ConsoleFixture console;
    std::unique_ptr<KvCommandControls> commands;
    std::unique_ptr<QWidget> host;
};

void TestConsolePanels::initTestCase()
{
    // Clearing the stored settings makes stored choices, such as the language that
    // applyStoredChoice reads, start empty instead of carrying over from an earlier run.
    QSettings().clear();
    console.installLink();
}

void TestConsolePanels::init()
{
    console.makeConsole();
    // The controls have no Qt parent, so the unique_ptr alone owns them and cleanup decides when
    // they go.
    commands = std::make_unique<KvCommandControls>(*console.logic,
                                                   KvCommandControls::Look::Captions, nullptr);
    host = std::make_unique<QWidget>();
    host->resize(400, 300);
    // The host is shown so panels get their sizes, which is when they place their controls.
    host->show(); // panels place their controls when they get their sizes
}

void TestConsolePanels::cleanup()
{
    host.reset();
    commands.reset();
    console.dropConsole();
}

void TestConsolePanels::aButtonDispatchesItsTagOnce()
{
    // The button is parented to host, so it is deleted with host in cleanup. controlWithTag finds
    // it by the tag it was made with and returns null for a tag no control was made with.
    QPushButton *add = commands->button(KV_KEY("add_action"), KvTags::kTagAddAction, host.get());
    QCOMPARE(commands->controlWithTag(KvTags::kTagAddAction), add);
    QCOMPARE(commands->controlWithTag(KvTags::kTagDeleteAction), nullptr);
    add->click();
    settle();
    // One click must add exactly one action; a tag dispatched twice would leave a count of 2.
    QCOMPARE(console.logic->actionCount(), 1);
}

void TestConsolePanels::aSwitchTheGateRefusesGoesBack()
{
    KvSwitch *loop = commands->toggle(KvTags::kTagLoop, host.get());
    QSignalSpy toggled(loop, &QAbstractButton::toggled);
    console.hid->download = true; // the gate answers "progress"
    loop->click();
    settle();
    QVERIFY(!loop->isChecked());
    QCOMPARE(toggled.size(), 1); // the user's toggle; going back is silent
    QCOMPARE(console.presenter->tips, QStringList{KvLocalized(KV_KEY("progress"))});

    // Clearing the flag lets the same click through, which shows the refusal depended only on the
    // download flag.
    console.hid->download = false;
    loop->click();
    settle();
    QVERIFY(loop->isChecked());
}

void TestConsolePanels::linkLabel_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("unusable");
    QTest::addColumn<QString>("key");
    QTest::newRow("connected") << true << false << "wire_connect";
    // Both flags set still gives wire_connect: a connected link outranks an unusable board, and
    // unusable shows only when the link is down.
    QTest::newRow("connected wins over an unusable board") << true << true << "wire_connect";
    QTest::newRow("unusable") << false << true << "usb_unusable";
    QTest::newRow("none") << false << false << "wire_disconnect";
}

void TestConsolePanels::linkLabel()
{
    QFETCH(bool, connected);
    QFETCH(bool, unusable);
    QFETCH(QString, key);
    KvLinkPanel panel(*commands, 190, 45, host.get());
    panel.showBoardUnusable(unusable);
    panel.showLinkState(connected);
    QCOMPARE(panel.linkLabel()->text(), KvLocalized(key));
}

void TestConsolePanels::pathBarShortensLongPathsAndKeepsThemWhole()
{
    KvFilePathBar bar(*commands, host.get());
    bar.show();
    bar.resize(300, 45);
    // A 200-character folder makes the path far wider than the 300-pixel bar, so the label has to
    // shorten it.
    const QString path =
        QStringLiteral("/home/user/") + QString(200, u'd') + QStringLiteral("/walk.rob");
    bar.setFilePathText(path);
    QLabel *label = bar.lableFilePath();
    // The shortened text starts with an ellipsis and still ends with the file name, so the cut is
    // taken from the front; the full path stays in the tooltip and the accessible name.
    QVERIFY(label->text().startsWith(QChar(0x2026)));
    QVERIFY(label->text().endsWith(QStringLiteral("/walk.rob")));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    QCOMPARE(label->toolTip(), path);
    QCOMPARE(label->accessibleName(), path);

    // At 1200 pixels a short path fits and is shown unchanged.
    bar.resize(1200, 45); // room enough now: the whole path
    bar.setFilePathText(QStringLiteral("/home/user/walk.rob"));
    QCOMPARE(label->text(), QStringLiteral("/home/user/walk.rob"));
}

void TestConsolePanels::runRowFollowsTheCaptionInEveryLanguage()
{
    LanguageSelection selection(host.get());
    selection.applyStoredChoice();
    // The language in use is saved here and restored after the loop, so later tests see the same
    // choice.
    const QString before = selection.language();
    KvRunPanel panel(*commands, host.get());
    panel.resize(190, 66);
    // For each language: the caption, loop switch and run button stay left to right without
    // touching, all inside the panel, and the switch's accessible name follows the language.
    for (const QString &language : LanguageSelection::languageNames()) {
        selection.setLanguage(language);
        const auto *caption = panel.findChild<QLabel *>();
        const auto *loop = panel.findChild<KvSwitch *>();
        const auto *run = panel.findChild<QPushButton *>();
        QVERIFY(caption->geometry().right() < loop->geometry().left());
        QVERIFY(loop->geometry().right() < run->geometry().left());
        QVERIFY(run->geometry().right() < panel.width());
        QCOMPARE(loop->accessibleName(), KvLocalized(KV_KEY("loop")));
    }
    selection.setLanguage(before);
}

QTEST_MAIN(TestConsolePanels)
#include "tst_consolepanels.moc"
