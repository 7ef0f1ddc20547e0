#include "KvMusicPanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Base/KvToolsMusic.h"
#include "Base/OutsideText.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/image/KvToolsImages.h"

#include <QAudioOutput>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMusic, "calyxor.music")

namespace {

const char *const kImageProperty = "kvImage";
const char *const kKeyboardFocusProperty = "kvKeyboardFocus";
const QString kOpenImage = QStringLiteral("open");
const QString kPlayImage = QStringLiteral("play");
const QString kPauseImage = QStringLiteral("pause");
const QString kStopImage = QStringLiteral("stop");
// The round pictures carry their own look: no bevel, nothing behind them,
// and a ring only while focus came from the keyboard (a click or a window
// becoming active draws none).
const QString kImageButtonStyle =
    QStringLiteral("QToolButton { border: none; background: transparent; }"
                   "QToolButton[kvKeyboardFocus=\"true\"] {"
                   " border: 1px solid palette(highlight); border-radius: 16px; }");
constexpr qint64 kMillisecondsPerSecond = 1000;

std::chrono::milliseconds currentUpdateDelay = KvMusicPanel::kDefaultUpdateDelay;

qint64 wholeSeconds(qint64 milliseconds)
{
    return milliseconds / kMillisecondsPerSecond;
}

// What the play button does now, for screen readers.
QString playButtonName(const QString &image)
{
    return KvLocalized(image == kPauseImage ? KV_KEY("music_pause") : KV_KEY("music_play"));
}

bool isWaitingToPlay(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::BufferingMedia ||
           status == QMediaPlayer::StalledMedia;
}

} // namespace

std::chrono::milliseconds KvMusicPanel::updateDelay()
{
    return currentUpdateDelay;
}

void KvMusicPanel::setUpdateDelay(std::chrono::milliseconds delay)
{
    currentUpdateDelay = delay;
}

KvMusicPanel::KvMusicPanel(QWidget *parent)
    : KvBackGroundView(WhiteWithShadow, parent),
      openButton(makeImageButton(kTagOpen, kOpenImage, 0)),
      playButton(makeImageButton(kTagPlay, kPlayImage, 1)),
      stopButton(makeImageButton(kTagStop, kStopImage, 2)), musicSwitch(new KvSwitch(this)),
      nameView(KvViewInit::labelWithString({}, this, KvViewInit::systemFontOfSize(kNameFontSize),
                                           kNameColor)),
      timeLabel(KvViewInit::labelWithString({}, this, KvViewInit::systemFontOfSize(kTimeFontSize),
                                            kTimeText)),
      progressTimer(new QTimer(this))
{
    KvTag::set(musicSwitch, kTagSwitch);
    // Toggled, not clicked: the keyboard and assistive tools turn it too.
    connect(musicSwitch, &QAbstractButton::toggled, this,
            [this] { Q_EMIT commandRequested(kTagSwitch); });

    timeLabel->setAlignment(Qt::AlignCenter);
    timeLabel->setAutoFillBackground(true);
    QPalette timePalette = timeLabel->palette();
    timePalette.setColor(QPalette::Window, kTimeBackground);
    timeLabel->setPalette(timePalette);

    connect(progressTimer, &QTimer::timeout, this, &KvMusicPanel::updateProgress);
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            &KvMusicPanel::applyLanguage);

    resize(kSize);
    applyLanguage();
    placeControls();
}

QToolButton *KvMusicPanel::makeImageButton(int tag, const QString &image, int column)
{
    auto *button = new QToolButton(this);
    KvTag::set(button, tag);
    button->setGeometry(kMargin + column * (kButtonSize + kButtonGap), kButtonsTop, kButtonSize,
                        kButtonSize);
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(kImageButtonStyle);
    button->installEventFilter(this);
    setButtonImage(button, image);
    // Queued: an assistive tool presses a tool button synchronously, and its
    // call must return before the file panel's modal loop starts.
    connect(
        button, &QAbstractButton::clicked, this, [this, tag] { Q_EMIT commandRequested(tag); },
        Qt::QueuedConnection);
    return button;
}

void KvMusicPanel::setButtonImage(QToolButton *button, const QString &image)
{
    if (button->property(kImageProperty).toString() == image)
        return;
    button->setIcon(KvTools::iconNamed(image, button->iconSize()));
    button->setProperty(kImageProperty, image);
    if (KvTag::of(button) == kTagPlay)
        button->setAccessibleName(playButtonName(image));
}

bool KvMusicPanel::eventFilter(QObject *watched, QEvent *event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (focusIn || event->type() == QEvent::FocusOut) {
        if (auto *button = qobject_cast<QToolButton *>(watched)) {
            const bool fromKeyboard = focusIn && KvViewInit::isKeyboardFocusReason(
                                                     static_cast<QFocusEvent *>(event)->reason());
            button->setProperty(kKeyboardFocusProperty, fromKeyboard);
            // Style sheets read dynamic properties only when polished.
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
    }
    return KvBackGroundView::eventFilter(watched, event);
}

void KvMusicPanel::resizeEvent(QResizeEvent *event)
{
    KvBackGroundView::resizeEvent(event);
    placeControls();
}

void KvMusicPanel::placeControls()
{
    const QRect lastButton = stopButton->geometry();
    musicSwitch->move(width() - kMargin - musicSwitch->width(),
                      lastButton.center().y() - musicSwitch->height() / 2 + 1);
    timeLabel->move(kMargin, height() - kBottomMargin - kTimeSize.height());
    fitTimeLabel();
    showName();
}

void KvMusicPanel::applyLanguage()
{
    setTitle(KvLocalized(KV_KEY("play_music")));
    // The base centres its caption; this panel's sits at the top left with
    // the file name after it.
    labletitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labletitle->setIndent(kMargin);
    openButton->setAccessibleName(KvLocalized(KV_KEY("music_open")));
    stopButton->setAccessibleName(KvLocalized(KV_KEY("music_stop")));
    playButton->setAccessibleName(playButtonName(imageOfButton(kTagPlay)));
    musicSwitch->setAccessibleName(KvLocalized(KV_KEY("music_switch")));
    showName();
    showTime();
}

// The name takes the rest of the caption's line, shortened in the middle so
// that both its start and its extension stay visible.
void KvMusicPanel::showName()
{
    const int captionWidth = labletitle ? labletitle->fontMetrics().horizontalAdvance(title()) : 0;
    const int left = kMargin + captionWidth + kNameGap;
    const int top = labletitle ? labletitle->y() : kTitleTop;
    const int lineHeight = labletitle ? labletitle->height() : KvViewInit::captionHeight();
    nameView->setGeometry(left, top, std::max(0, width() - kMargin - left), lineHeight);
    const QString name = OutsideText::escaped(url.fileName(), OutsideText::kLongestPath);
    nameView->setText(nameView->fontMetrics().elidedText(name, Qt::ElideMiddle, nameView->width()));
    nameView->setToolTip(name);
    nameView->setAccessibleName(name);
}

// An hour-long file's time ("Total time" and two clocks) is wider than the
// label: the label grows to the right, into the free end of its row, and
// only when the row is too short does the font get smaller.
void KvMusicPanel::fitTimeLabel()
{
    const QString text = timeLabel->text();
    const int widest = std::max(kTimeSize.width(), width() - 2 * kMargin);
    const QFont font = KvViewInit::systemFontFitting(text, kTimeFontSize, widest - 2 * kTimePadding,
                                                     kSmallestTimeFontSize);
    if (font != timeLabel->font())
        timeLabel->setFont(font);
    const int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * kTimePadding;
    timeLabel->resize(std::clamp(needed, kTimeSize.width(), widest), kTimeSize.height());
}

void KvMusicPanel::command(int tag)
{
    switch (tag) {
    case kTagOpen:
        openMusic();
        break;
    case kTagPlay:
        playOrPause();
        break;
    case kTagStop:
        stopMusic();
        break;
    default:
        break;
    }
}

bool KvMusicPanel::isSwitchOn() const
{
    return musicSwitch->isChecked();
}

QAbstractButton *KvMusicPanel::buttonWithTag(int tag) const
{
    switch (tag) {
    case kTagOpen:
        return openButton;
    case kTagPlay:
        return playButton;
    case kTagStop:
        return stopButton;
    case kTagSwitch:
        return musicSwitch;
    default:
        return nullptr;
    }
}

QString KvMusicPanel::imageOfButton(int tag) const
{
    const QAbstractButton *button = buttonWithTag(tag);
    return button ? button->property(kImageProperty).toString() : QString();
}

void KvMusicPanel::openMusic()
{
    const QUrl chosen = KvTools::openFileMusic();
    if (chosen.isEmpty())
        return;
    url = chosen;
    showName();
    loadPlayer(chosen);
    updateProgress();
    progressTimer->start(updateDelay());
}

void KvMusicPanel::loadPlayer(const QUrl &source)
{
    delete player; // stops the previous file at once
    player = new QMediaPlayer(this);
    player->setAudioOutput(new QAudioOutput(player));
    setButtonImage(playButton, kPlayImage);
    connect(player, &QMediaPlayer::durationChanged, this, &KvMusicPanel::showTime);
    // Queued, so that the player is not driven from inside its own
    // notifications; with the player as context, calls still on their way
    // when it is replaced are dropped with it.
    connect(
        player, &QMediaPlayer::mediaStatusChanged, player,
        [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                rewindAtEnd();
        },
        Qt::QueuedConnection);
    connect(
        player, &QMediaPlayer::errorOccurred, player,
        [this](QMediaPlayer::Error, const QString &text) { dropPlayback(text); },
        Qt::QueuedConnection);
    player->setSource(source);
}

void KvMusicPanel::playOrPause()
{
    // A file the player cannot read would otherwise show "pause" while
    // nothing plays.
    if (!player || player->mediaStatus() == QMediaPlayer::InvalidMedia)
        return;
    if (player->playbackState() == QMediaPlayer::PlayingState) {
        player->pause();
        setButtonImage(playButton, kPlayImage);
        return;
    }
    if (isWaitingToPlay(player->mediaStatus()))
        player->setPosition(0);
    player->play();
    setButtonImage(playButton, kPauseImage);
}

void KvMusicPanel::stopMusic()
{
    if (!player || player->playbackState() == QMediaPlayer::StoppedState)
        return;
    player->pause();
    player->setPosition(0);
    setButtonImage(playButton, kPlayImage);
    // The player takes a moment to report the new position.
    QTimer::singleShot(updateDelay(), this, &KvMusicPanel::showTime);
}

void KvMusicPanel::updateProgress()
{
    showTime();
    if (reachedEnd())
        rewindAtEnd();
}

void KvMusicPanel::showTime()
{
    const qint64 position = player ? player->position() : 0;
    const qint64 duration = player ? player->duration() : 0;
    timeLabel->setText(KvTools::time(wholeSeconds(position), wholeSeconds(duration)));
    fitTimeLabel();
}

// Only the true end counts: seconds rounded up would stop a file up to a
// second early, and one shorter than a second right after it started.
bool KvMusicPanel::reachedEnd() const
{
    return player && player->duration() > 0 && player->position() >= player->duration();
}

void KvMusicPanel::rewindAtEnd()
{
    if (!player)
        return;
    setButtonImage(playButton, kPlayImage);
    player->setPosition(0);
    player->pause();
    showTime();
}

void KvMusicPanel::dropPlayback(const QString &reason)
{
    qCWarning(lcMusic) << "cannot play" << url.toDisplayString() << reason;
    if (player)
        player->stop();
    setButtonImage(playButton, kPlayImage);
    showTime();
}
