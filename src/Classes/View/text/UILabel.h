#pragma once

#include <QLabel>
#include <QPoint>
#include <QTimer>

#include <chrono>

class QPropertyAnimation;

// A label that can slide across its parent and back to draw attention: the
// save reminder. Set to move while there are actions, it stays hidden for
// a while, then shows and slides until move is set again.
class UILabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kMoveDelay{300'000};
    static constexpr std::chrono::milliseconds kSlideDuration{20'000};

    // Tests shorten these; they apply to every label from the next use on.
    static void setMoveDelay(std::chrono::milliseconds delay);
    static void setSlideDuration(std::chrono::milliseconds duration);
    static std::chrono::milliseconds moveDelay();
    static std::chrono::milliseconds slideDuration();

    explicit UILabel(QWidget *parent = nullptr);
    explicit UILabel(const QString &text, QWidget *parent = nullptr);

    using QLabel::move; // placing the label stays as for any widget
    bool move() const { return moving; }
    // Hides the label and stops it; with flag set and actions present it
    // shows and starts sliding after moveDelay().
    void setMove(bool flag);
    qint64 actionCount = 0;

    // Shows the label and starts sliding.
    void playMove();
    bool isSliding() const;
    bool isMovePending() const { return pendingMove.isActive(); }
    // The slide, made on first use; its key values follow the current sizes.
    QPropertyAnimation *animationShake();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopSliding();
    void restartSlidingIfShown();
    void watchParent();

    bool moving = false;
    QTimer pendingMove;
    QPropertyAnimation *slide = nullptr;
    QPoint home; // where the label stands when it does not slide
    QWidget *watchedParent = nullptr;
};
