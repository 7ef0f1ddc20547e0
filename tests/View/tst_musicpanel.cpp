/*
 * Drives a KvMusicPanel through its command() entry point and checks what it shows and how its
 * QMediaPlayer behaves, using small WAV files written into a temporary directory. A new
 * ScriptedPresenter for each test answers the panel's open requests from a queue: open() queues
 * one answer and then sends the open command, and the test reads back which panels and tips the
 * presenter recorded. Playback runs in real time, so checks on position, duration or media status
 * wait with QTRY_ instead of comparing at once. The time label's text format is also checked on
 * its own through KvTools::time.
 */
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Base/KvToolsMusic.h"
#include "Classes/View/music/KvMusicPanel.h"
#include "ScriptedPresenter.h"
#include "TestWav.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// An hour of sound kept small: 1 kHz, one byte a sample (3.7 MB).
constexpr int kLongSampleRate = 1000;
constexpr quint16 kLongBitsPerSample = 8;
constexpr auto kShortDelay = 20ms;
constexpr int kPlaybackTimeout = 5000; // ms; the player works in real time

// The localized label that sits before the total once the total reaches an hour, as in "00:00/%1
// 01:02:00"; it is read through KvLocalized on each call, so it follows the language in force.
QString totalTime()
{
    return KvLocalized(KV_KEY("total_time"));
}

} // namespace

class tst_MusicPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void timeText_data();
    void timeText();

    void openShowsTheFileAndItsDuration();
    void cancelledOpenKeepsTheFile();
    void openingAnotherFileDropsThePlayer();
    void commandsWithoutAFileDoNothing();
    void playPauseAndStop();
    void theEndRewindsAndPauses();
    void anUnreadableFileShowsNoTimeAndDoesNotPlay();
    void anHourLongFileShowsItsWholeTime();

    void clicksOnlyRequestCommands_data();
    void clicksOnlyRequestCommands();
    void controlsAreNamedInTheChosenLanguage();

private:
    // Opens path through the panel's file panel.
    void open(KvMusicPanel &panel, const QString &path);
    QString wav(const QString &name, int milliseconds);

    QTemporaryDir dir;
    ScriptedPresenter *presenter = nullptr;
};

void tst_MusicPanel::initTestCase()
{
    QVERIFY(dir.isValid());
    // Shortens the panel's refresh delay once for the whole run, so label updates settle well
    // inside the default QTRY_ timeout.
    KvMusicPanel::setUpdateDelay(kShortDelay);
}

void tst_MusicPanel::init()
{
    // Each test function gets a new presenter, so queued open answers and recorded panels and tips
    // never carry over between tests.
    presenter = new ScriptedPresenter;
}

void tst_MusicPanel::cleanup()
{
    delete presenter;
    presenter = nullptr;
}

// Exactly one answer is queued before the command, so the open that follows uses it up; a later
// open with nothing queued counts as cancelled.
void tst_MusicPanel::open(KvMusicPanel &panel, const QString &path)
{
    presenter->openAnswers.append(QStringList{path});
    panel.command(KvMusicPanel::kTagOpen);
}

QString tst_MusicPanel::wav(const QString &name, int milliseconds)
{
    const QString path = dir.filePath(name);
    // A file is written once and reused under the same name by later tests, so a name must always
    // be asked for with the same length. A failed write stops the whole run.
    if (!QFile::exists(path) && !writeWav(path, milliseconds))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_MusicPanel::timeText_data()
{
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QString>("text");

    // Times are in whole seconds: 225 s is 3 min 45 s, giving "03:45". Each part switches to
    // hh:mm:ss only from 3600 s on, so 3725 s reads "01:02:05". A total of an hour or more gets
    // the total_time label, and a negative duration shows as zero.
    QTest::newRow("nothing known") << 0LL << 0LL << QStringLiteral("00:00/00:00");
    QTest::newRow("12 s into 3 min 45 s") << 12LL << 225LL << QStringLiteral("00:12/03:45");
    QTest::newRow("last second below an hour") << 3599LL << 3599LL << QStringLiteral("59:59/59:59");
    QTest::newRow("an hour and 2 min long")
        << 0LL << 3720LL << QStringLiteral("00:00/%1 01:02:00").arg(totalTime());
    QTest::newRow("an hour in") << 3725LL << 7200LL
                                << QStringLiteral("01:02:05/%1 02:00:00").arg(totalTime());
    QTest::newRow("unknown duration") << 5LL << -1LL << QStringLiteral("00:05/00:00");
}

void tst_MusicPanel::timeText()
{
    QFETCH(qint64, current);
    QFETCH(qint64, duration);
    QFETCH(QString, text);
    // KvTools::time takes seconds, not the milliseconds that QMediaPlayer reports.
    QCOMPARE(KvTools::time(current, duration), text);
}

void tst_MusicPanel::openShowsTheFileAndItsDuration()
{
    KvMusicPanel panel;
    // A new panel shows no file and the zero time before anything is opened.
    QVERIFY(panel.textViewMusic()->text().isEmpty());
    QCOMPARE(panel.labelMusicTime()->text(), QStringLiteral("00:00/00:00"));

    const QString path = wav(QStringLiteral("two.wav"), 2000);
    open(panel, path);

    QCOMPARE(panel.urlMusic(), QUrl::fromLocalFile(path));
    // Only the file name is shown, not its directory.
    QCOMPARE(panel.textViewMusic()->text(), QStringLiteral("two.wav"));
    QVERIFY(panel.musicPlayer());
    // The duration reaches the player asynchronously, so the label is waited for; 2000 ms reads as
    // 00:02.
    QTRY_COMPARE(panel.labelMusicTime()->text(), QStringLiteral("00:00/00:02"));
    // Nothing plays until asked.
    QCOMPARE(panel.musicPlayer()->playbackState(), QMediaPlayer::StoppedState);
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("play"));
}

void tst_MusicPanel::cancelledOpenKeepsTheFile()
{
    KvMusicPanel panel;
    const QString path = wav(QStringLiteral("two.wav"), 2000);
    open(panel, path);
    const QPointer<QMediaPlayer> player = panel.musicPlayer();

    panel.command(KvMusicPanel::kTagOpen); // no answer queued: cancelled

    // Both opens asked the presenter for a panel. The cancelled one must leave the URL, the name
    // and the very same player object in place.
    QCOMPARE(presenter->panels.size(), 2);
    QCOMPARE(panel.urlMusic(), QUrl::fromLocalFile(path));
    QCOMPARE(panel.textViewMusic()->text(), QStringLiteral("two.wav"));
    QCOMPARE(panel.musicPlayer(), player.data());
    QVERIFY(player);
}

void tst_MusicPanel::openingAnotherFileDropsThePlayer()
{
    KvMusicPanel panel;
    open(panel, wav(QStringLiteral("two.wav"), 2000));
    // Waiting for the duration makes sure the first player has loaded before it is told to play.
    QTRY_COMPARE(panel.musicPlayer()->duration(), 2000);
    panel.command(KvMusicPanel::kTagPlay);
    const QPointer<QMediaPlayer> first = panel.musicPlayer();

    const QString second = wav(QStringLiteral("short.wav"), 300);
    open(panel, second);

    // The QPointer turns null once the first player is destroyed, so this proves it was deleted
    // rather than reused.
    QVERIFY(!first);
    QCOMPARE(panel.urlMusic(), QUrl::fromLocalFile(second));
    QCOMPARE(panel.textViewMusic()->text(), QStringLiteral("short.wav"));
    // The new file starts stopped with the play image, even though the old one was playing.
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("play"));
    QCOMPARE(panel.musicPlayer()->playbackState(), QMediaPlayer::StoppedState);
}

void tst_MusicPanel::commandsWithoutAFileDoNothing()
{
    KvMusicPanel panel;
    // With no file opened, play, stop, switch and the two bare tags must all be ignored: no panel,
    // no player, and the image and time unchanged.
    for (const int tag : {int(KvMusicPanel::kTagPlay), int(KvMusicPanel::kTagStop),
                          int(KvMusicPanel::kTagSwitch), 0, 6005})
        panel.command(tag);

    QVERIFY(presenter->panels.isEmpty());
    QVERIFY(!panel.musicPlayer());
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("play"));
    QCOMPARE(panel.labelMusicTime()->text(), QStringLiteral("00:00/00:00"));
}

void tst_MusicPanel::playPauseAndStop()
{
    KvMusicPanel panel;
    open(panel, wav(QStringLiteral("two.wav"), 2000));
    QMediaPlayer *player = panel.musicPlayer();

    // Play toggles: the first command plays and shows pause, and the next one pauses and shows
    // play.
    panel.command(KvMusicPanel::kTagPlay);
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("pause"));
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    // Position only advances once audio really runs, so this waits in real time.
    QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0, kPlaybackTimeout);

    panel.command(KvMusicPanel::kTagPlay);
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("play"));
    QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);

    panel.command(KvMusicPanel::kTagPlay);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    // Stop leaves the player paused rather than stopped, rewound to 0, with the label back at the
    // start.
    panel.command(KvMusicPanel::kTagStop);
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("play"));
    QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);
    QTRY_COMPARE(player->position(), 0);
    QTRY_COMPARE(panel.labelMusicTime()->text(), QStringLiteral("00:00/00:02"));
}

void tst_MusicPanel::theEndRewindsAndPauses()
{
    KvMusicPanel panel;
    open(panel, wav(QStringLiteral("short.wav"), 300));
    QMediaPlayer *player = panel.musicPlayer();
    QTRY_COMPARE(player->duration(), 300);
    // The spy is attached before play, so the change to EndOfMedia cannot be missed.
    QSignalSpy statuses(player, &QMediaPlayer::mediaStatusChanged);

    panel.command(KvMusicPanel::kTagPlay);
    QTRY_VERIFY_WITH_TIMEOUT(
        statuses.contains(QVariantList{QVariant::fromValue(QMediaPlayer::EndOfMedia)}),
        kPlaybackTimeout);

    // At the end the panel pauses and rewinds rather than leaving the player at its end, which is
    // why the next play starts again.
    QTRY_COMPARE(player->playbackState(), QMediaPlayer::PausedState);
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("play"));
    QTRY_COMPARE(player->position(), 0);
    // The music can be played again from the start.
    panel.command(KvMusicPanel::kTagPlay);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
}

void tst_MusicPanel::anUnreadableFileShowsNoTimeAndDoesNotPlay()
{
    // Plain text under a .wav name gives media that the player reports as InvalidMedia.
    const QString path = dir.filePath(QStringLiteral("broken.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no sound");
    file.close();

    KvMusicPanel panel;
    open(panel, path);
    QTRY_COMPARE(panel.musicPlayer()->mediaStatus(), QMediaPlayer::InvalidMedia);
    // Play on invalid media must not switch the image or start the clock, and the presenter must
    // record no tip.
    panel.command(KvMusicPanel::kTagPlay);

    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), QStringLiteral("play"));
    QCOMPARE(panel.labelMusicTime()->text(), QStringLiteral("00:00/00:00"));
    QCOMPARE(panel.textViewMusic()->text(), QStringLiteral("broken.wav"));
    QVERIFY(presenter->tips.isEmpty());
}

void tst_MusicPanel::anHourLongFileShowsItsWholeTime()
{
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    QVERIFY(writeWav(path, 3720 * 1000, kLongSampleRate, kLongBitsPerSample));

    KvMusicPanel panel;
    open(panel, path);

    const QString text = QStringLiteral("00:00/%1 01:02:00").arg(totalTime());
    QTRY_COMPARE(panel.labelMusicTime()->text(), text);
    const QLabel *label = panel.labelMusicTime();
    // The hour form must fit inside the label's content width, and the label must end inside the
    // panel, so the text is not clipped.
    QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width());
    QVERIFY(label->geometry().right() < panel.width());
}

void tst_MusicPanel::clicksOnlyRequestCommands_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("open") << int(KvMusicPanel::kTagOpen);
    QTest::newRow("play") << int(KvMusicPanel::kTagPlay);
    QTest::newRow("stop") << int(KvMusicPanel::kTagStop);
    QTest::newRow("switch") << int(KvMusicPanel::kTagSwitch);
}

void tst_MusicPanel::clicksOnlyRequestCommands()
{
    QFETCH(int, tag);
    KvMusicPanel panel;
    open(panel, wav(QStringLiteral("two.wav"), 2000));
    // The spy starts after the set-up open, so only the click's request is counted.
    QSignalSpy requests(&panel, &KvMusicPanel::commandRequested);
    const QString playImage = panel.imageOfButton(KvMusicPanel::kTagPlay);

    QAbstractButton *button = panel.buttonWithTag(tag);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    // A click only emits commandRequested with its tag. The panel itself neither opens, plays nor
    // changes the play image.
    QTRY_COMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first().toInt(), tag);
    QCOMPARE(presenter->panels.size(), 1); // only the open of the set-up
    QCOMPARE(panel.musicPlayer()->playbackState(), QMediaPlayer::StoppedState);
    QCOMPARE(panel.imageOfButton(KvMusicPanel::kTagPlay), playImage);
    // The switch is a setting the panel keeps; the console asks for it.
    QCOMPARE(panel.isSwitchOn(), tag == KvMusicPanel::kTagSwitch);
}

void tst_MusicPanel::controlsAreNamedInTheChosenLanguage()
{
    // From English, whatever an earlier run left in the settings.
    const QString before = BundleEx::languageCode();
    BundleEx::setLanguage(QStringLiteral("en"));
    KvMusicPanel panel;
    // The English title captured here must differ from the title after the change, which shows the
    // panel retitled itself.
    const QString caption = panel.title();
    BundleEx::setLanguage(QStringLiteral("zh-Hans"));
    // The change is announced through the default notification center, which is what the panel is
    // expected to react to.
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(nullptr);

    QCOMPARE(panel.title(), KvLocalized(KV_KEY("play_music")));
    QVERIFY(panel.title() != caption);
    QCOMPARE(panel.labletitle->text(), panel.title());
    QCOMPARE(panel.buttonWithTag(KvMusicPanel::kTagStop)->accessibleName(),
             KvLocalized(KV_KEY("music_stop")));
    for (const int tag :
         {int(KvMusicPanel::kTagOpen), int(KvMusicPanel::kTagPlay), int(KvMusicPanel::kTagSwitch)})
        QVERIFY(!panel.buttonWithTag(tag)->accessibleName().isEmpty());

    // The earlier language is restored and announced again, so later tests see the choice from
    // before.
    BundleEx::setLanguage(before);
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(nullptr);
}

QTEST_MAIN(tst_MusicPanel)
#include "tst_musicpanel.moc"
