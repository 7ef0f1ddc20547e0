#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>

// The write progress bar of the servo tool. setPro with a positive start
// shows it and fills it in a second under "settings", by the time that
// passed and not by the ticks that came (a busy machine delivers fewer);
// then it says "set_complete" and hides itself half a second later. It
// paints every one of its pixels, so that a tick repaints the bar alone and
// not the panel (and its shadow) behind it.
class KvProgressView : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRunDuration{1000};
    static constexpr std::chrono::milliseconds kFrameInterval{16};
    static constexpr std::chrono::milliseconds kHideDelay{500};
    static constexpr double kFullLength = 200; // pro at which the run is complete
    static constexpr qreal kCornerRadius = 2;
    static constexpr int kTitleFontSize = 15;
    static inline const QColor kTrackColor{170, 170, 170};
    static inline const QColor kFillColor{0, 255, 0};
    static inline const QColor kTitleColor{0, 0, 0};

    // Tests shorten these; they apply to every bar from its next run on.
    static void setRunDuration(std::chrono::milliseconds duration);
    static void setHideDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds runDuration();
    static std::chrono::milliseconds hideDelay();

    // The filled length elapsed after the start of a run from start that
    // lasts duration: full at the end, however few ticks came on the way.
    static double lengthAfter(double start, std::chrono::milliseconds elapsed,
                              std::chrono::milliseconds duration);

    explicit KvProgressView(QWidget *parent = nullptr);

    // The filled length in points; 0 hides the bar.
    double pro() const { return progressValue; }
    // Starts a run from p (a run under way starts over), or with p <= 0 stops
    // and hides the bar.
    void setPro(double p);
    // Held, a run stops at full length under "settings" until it is released
    // (the work it shows is not confirmed yet); released, it completes.
    void setCompletionHeld(bool held);
    bool isCompletionHeld() const { return completionHeld; }
    // The text drawn over the bar.
    const QString &title() const { return titleText; }
    void setTitle(const QString &title);
    bool isRunning() const { return tickTimer.isActive() || hideTimer.isActive(); }
    // What shows around the rounded ends: the colour of what lies behind.
    void setBackdropColor(const QColor &color);

    // Brings the bar to where the time since the run's start puts it.
    void showProgress();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void complete();
    void finishRun();
    bool completionHeld = false;
    double startValue = 0;
    double progressValue = 0;
    std::chrono::milliseconds duration = kRunDuration;
    QElapsedTimer sinceStart;
    QString titleText;
    QColor backdrop = Qt::white;
    QTimer tickTimer;
    QTimer hideTimer;
};
