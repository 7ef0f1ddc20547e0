/*
 * Tests LanguageSelection, the stored preferences and the KvLocalized lookups against each other,
 * using the default QSettings store, which init clears so each test starts as a fresh install.
 * Each selection is bound to a screen object that travels with the language-change notification of
 * the default notification center. Tests check the name and code stored in AppSettings, whether a
 * notification went out, and what the lookup returns for a known key in the active language.
 */
#include "Base/AppSettings.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Base/LanguageSelection.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void freshStartShowsEnglish();
    void switchStoresAnnouncesAndLooksUp_data();
    void switchStoresAnnouncesAndLooksUp();
    void choosingTheShownLanguageChangesNothing();
    void unknownNameIsStoredButKeepsTheLookupLanguage();
    void otherScreensFollowTheStoredChoice();
    void laterStartKeepsTheStoredChoice();
    void missingKeyGivesFallbackOrKey();
    void choiceChangedByAnotherProcessIsSeen_data();
    void choiceChangedByAnotherProcessIsSeen();

private:
    // Passed to each selection; a change notification carries it as its argument.
    QObject screen;
};

// Clearing the default settings makes every test start with nothing stored.
void TestLanguage::init() { QSettings().clear(); }

void TestLanguage::freshStartShowsEnglish()
{
    QSignalSpy announced(KvNotificationCenter::defaultCenter(),
                         &KvNotificationCenter::KvChangeLanguageNotification);
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();

    QCOMPARE(selection.language(), LanguageSelection::kEnglish);
    // The names offered, in this order: simplified, traditional, English.
    QCOMPARE(selection.languages(), (QStringList{"简体", "繁體", "English"}));
    QCOMPARE(AppSettings::value(AppSettings::kLanguageKey), QStringLiteral("English"));
    // Applying the default stores the lookup code alongside the shown name.
    QCOMPARE(AppSettings::value(AppSettings::kAppLanguagesKey), QStringLiteral("en"));
    QCOMPARE(KvLocalized(QStringLiteral("comfirm")), QStringLiteral("OK"));
    // Applying the stored choice at start sends no change notification.
    QCOMPARE(announced.size(), 0);
}

void TestLanguage::switchStoresAnnouncesAndLooksUp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("confirmText");
    QTest::newRow("traditional") << "繁體" << "zh-Hant" << "確定";
    QTest::newRow("simplified") << "简体" << "zh-Hans" << "确定";
}

void TestLanguage::switchStoresAnnouncesAndLooksUp()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, confirmText);
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();
    // The spy is made after applyStoredChoice so only the setLanguage call is counted.
    QSignalSpy announced(KvNotificationCenter::defaultCenter(),
                         &KvNotificationCenter::KvChangeLanguageNotification);

    selection.setLanguage(name);
    QCOMPARE(selection.language(), name);
    QCOMPARE(AppSettings::value(AppSettings::kLanguageKey), name);
    QCOMPARE(AppSettings::value(AppSettings::kAppLanguagesKey), code);
    QCOMPARE(announced.size(), 1);
    // The notification carries the screen of the selection that changed.
    QCOMPARE(announced[0][0].value<QObject *>(), &screen);
    QCOMPARE(KvLocalized(QStringLiteral("comfirm")), confirmText);

    // Switching back within the same test brings the English lookup back.
    selection.setLanguage(LanguageSelection::kEnglish);
    QCOMPARE(KvLocalized(QStringLiteral("comfirm")), QStringLiteral("OK"));
}

void TestLanguage::choosingTheShownLanguageChangesNothing()
{
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();
    selection.setLanguage(LanguageSelection::kTraditional);
    // The spy starts after the first switch, so only the repeated choice is counted.
    QSignalSpy announced(KvNotificationCenter::defaultCenter(),
                         &KvNotificationCenter::KvChangeLanguageNotification);
    selection.setLanguage(LanguageSelection::kTraditional);
    QCOMPARE(announced.size(), 0);
}

void TestLanguage::unknownNameIsStoredButKeepsTheLookupLanguage()
{
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();
    selection.setLanguage(LanguageSelection::kSimplified);
    QSignalSpy announced(KvNotificationCenter::defaultCenter(),
                         &KvNotificationCenter::KvChangeLanguageNotification);

    // An unknown name is stored and announced, but the lookup code stays that of simplified, so
    // lookups keep answering in it.
    selection.setLanguage(QStringLiteral("Deutsch"));
    QCOMPARE(announced.size(), 1);
    QCOMPARE(AppSettings::value(AppSettings::kLanguageKey), QStringLiteral("Deutsch"));
    QCOMPARE(AppSettings::value(AppSettings::kAppLanguagesKey), QStringLiteral("zh-Hans"));
    QCOMPARE(KvLocalized(QStringLiteral("comfirm")), QStringLiteral("确定"));
}

void TestLanguage::otherScreensFollowTheStoredChoice()
{
    QObject otherScreen;
    LanguageSelection console(&screen);
    LanguageSelection tool(&otherScreen);
    console.applyStoredChoice();
    tool.applyStoredChoice();
    // otherScreen is the connection's context object, so the connection ends when it is destroyed.
    QObject::connect(KvNotificationCenter::defaultCenter(),
                     &KvNotificationCenter::KvChangeLanguageNotification, &otherScreen,
                     [&tool](QObject *) { tool.followStoredChoice(); });

    console.setLanguage(LanguageSelection::kTraditional);
    // Same thread, so the notification is delivered inside setLanguage and tool follows before it
    // returns.
    QCOMPARE(tool.language(), LanguageSelection::kTraditional);
}

void TestLanguage::laterStartKeepsTheStoredChoice()
{
    // A temporary selection, destroyed at the end of the statement; only what it stored reaches
    // the next one.
    LanguageSelection(&screen).setLanguage(LanguageSelection::kTraditional);
    LanguageSelection restarted(&screen);
    restarted.applyStoredChoice();
    QCOMPARE(restarted.language(), LanguageSelection::kTraditional);
    QCOMPARE(AppSettings::value(AppSettings::kAppLanguagesKey), QStringLiteral("zh-Hant"));
}

void TestLanguage::missingKeyGivesFallbackOrKey()
{
    // With no fallback the key itself comes back; with one, the fallback does.
    QCOMPARE(BundleEx::localizedStringForKey(QStringLiteral("no such key")),
             QStringLiteral("no such key"));
    QCOMPARE(BundleEx::localizedStringForKey(QStringLiteral("no such key"), QStringLiteral("fb")),
             QStringLiteral("fb"));
}

void TestLanguage::choiceChangedByAnotherProcessIsSeen_data()
{
    QTest::addColumn<bool>("inPlace");
    // QSaveFile writes a new file and moves it into place; the in-place row truncates and rewrites
    // the same file.
    QTest::newRow("file replaced, as QSettings writes it") << false;
    QTest::newRow("file rewritten in place") << true;
}

// The lookups no longer read the preferences each time: what another
// process of the program wrote must still be seen at the next lookup.
void TestLanguage::choiceChangedByAnotherProcessIsSeen()
{
    QFETCH(bool, inPlace);
    // Sets the lookup language directly, without touching the stored choice.
    BundleEx::setLanguage(QStringLiteral("zh-Hans"));
    QCOMPARE(BundleEx::languageCode(), QStringLiteral("zh-Hans"));
    const QString fileName = QSettings().fileName();
    const QByteArray written = "[General]\nAppLanguagesKey=en\n";
    if (inPlace) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Truncated first, so the file holds only the new text.
        QVERIFY(file.resize(0));
        QCOMPARE(file.write(written), written.size());
    } else {
        QSaveFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(written), written.size());
        QVERIFY(file.commit());
    }
    // The next lookup sees the code written outside, with no restart.
    QCOMPARE(BundleEx::languageCode(), QStringLiteral("en"));
    QCOMPARE(KvLocalized(QStringLiteral("normal_mode")), QStringLiteral("Normal mode"));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
