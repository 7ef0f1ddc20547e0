#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>

// The write progress bar of the servo tool. setPro with a positive start
// shows it and fills it in about a second under "settings"; then it says
// "set_complete" and hides itself half a second later.
class KvProgressView : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kStepInterval{5};
    static constexpr std::chrono::milliseconds kHideDelay{500};
    static constexpr double kFullLength = 200; // pro at which the run is complete
    static constexpr qreal kCornerRadius = 2;
    static constexpr int kTitleFontSize = 15;
    static inline const QColor kTrackColor{170, 170, 170};
    static inline const QColor kFillColor{0, 255, 0};
    static inline const QColor kTitleColor{0, 0, 0};

    // Tests shorten these; they apply to every bar from its next run on.
    static void setStepInterval(std::chrono::milliseconds interval);
    static void setHideDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds stepInterval();
    static std::chrono::milliseconds hideDelay();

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
    bool isRunning() const { return stepTimer.isActive() || hideTimer.isActive(); }

    // One step of the run.
    void showProgress();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void finishRun();
    bool completionHeld = false;

    double progressValue = 0;
    QString titleText;
    QTimer stepTimer;
    QTimer hideTimer;
};
