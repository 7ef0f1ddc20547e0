#pragma once

#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/background/KvBackGroundView.h"

#include <QColor>
#include <QSize>
#include <QUrl>

#include <chrono>

class KvSwitch;
class QAbstractButton;
class QLabel;
class QMediaPlayer;
class QTimer;
class QToolButton;

// The action console's music panel: open a sound file, play, pause and stop
// it, and the switch that has it start along with an online run. The panel
// never acts on its own clicks: they are requests (commandRequested) that the
// console passes through its gate and carries out with command().
class KvMusicPanel : public KvBackGroundView
{
    Q_OBJECT
public:
    static constexpr int kTagOpen = KvTags::kTagMusicOpen;
    static constexpr int kTagPlay = KvTags::kTagMusicPlay;
    static constexpr int kTagStop = KvTags::kTagMusicStop;
    static constexpr int kTagSwitch = KvTags::kTagMusicSwitch;

    static constexpr QSize kSize{190, 90};
    static constexpr int kMargin = 10;
    static constexpr int kButtonSize = 32;
    static constexpr int kButtonGap = 4;
    static constexpr int kButtonsTop = 31; // under the caption's line, 5 + 25 high
    static constexpr int kNameGap = 8; // between the caption and the file name
    static constexpr int kNameFontSize = 12;
    static constexpr QSize kTimeSize{100, 20}; // grows for hour-long files
    static constexpr int kBottomMargin = 6;
    static constexpr int kTimeFontSize = 12;
    static constexpr int kSmallestTimeFontSize = 8;
    static constexpr int kTimePadding = 4;
    static inline const QColor kTimeBackground{162, 162, 162};
    static inline const QColor kTimeText{255, 255, 255};
    static inline const QColor kNameColor{64, 64, 64};
    static constexpr std::chrono::milliseconds kDefaultUpdateDelay{1000};

    // The time label's refresh interval and the wait before it shows a stop.
    static std::chrono::milliseconds updateDelay();
    static void setUpdateDelay(std::chrono::milliseconds delay);

    explicit KvMusicPanel(QWidget *parent = nullptr);

    // Carries out a request: kTagOpen, kTagPlay (play or pause) or kTagStop;
    // other tags are ignored.
    void command(int tag);

    bool isSwitchOn() const;
    // The open, play and stop buttons and the switch by their tags; none for
    // another tag.
    QAbstractButton *buttonWithTag(int tag) const;
    // The picture a button shows ("open", "play", "pause", "stop"); empty for
    // the switch and unknown tags.
    QString imageOfButton(int tag) const;

    // The chosen file's name and the time label.
    QLabel *textViewMusic() const { return nameView; }
    QLabel *labelMusicTime() const { return timeLabel; }
    // The player of the chosen file; none before a file is chosen.
    QMediaPlayer *musicPlayer() const { return player; }
    QUrl urlMusic() const { return url; }

Q_SIGNALS:
    void commandRequested(int tag);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *makeImageButton(int tag, const QString &image, int column);
    void setButtonImage(QToolButton *button, const QString &image);
    void placeControls();
    void applyLanguage();
    void showName();
    void fitTimeLabel();

    void openMusic();
    void loadPlayer(const QUrl &source);
    void playOrPause();
    void stopMusic();
    void updateProgress();
    void showTime();
    bool reachedEnd() const;
    void rewindAtEnd();
    void dropPlayback(const QString &reason);

    QToolButton *openButton;
    QToolButton *playButton;
    QToolButton *stopButton;
    KvSwitch *musicSwitch;
    QLabel *nameView;
    QLabel *timeLabel;
    QTimer *progressTimer;
    QMediaPlayer *player = nullptr;
    QUrl url;
};
