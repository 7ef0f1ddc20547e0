/*
 * Runs the label's attention slide. setMove hides the label, stops any slide and, when moving with
 * actions, arms the single-shot pendingMove. Its timeout calls playMove, which records the current
 * position as home, starts the endless pos animation and shows the label. The animation goes from
 * home to the parent's right edge and back, its key values rebuilt from the current sizes at each
 * start. A resize of the label or of the watched parent restarts a running, visible slide from
 * home; the delay and duration are shared by all labels.
 */
#include "UILabel.h"

#include <QEvent>
#include <QPropertyAnimation>

namespace {

constexpr qreal kTurnAt = 0.5; // the slide reaches the far side half way through
constexpr int kEndless = -1;

std::chrono::milliseconds gMoveDelay = UILabel::kMoveDelay;
std::chrono::milliseconds gSlideDuration = UILabel::kSlideDuration;

} // namespace

void UILabel::setMoveDelay(std::chrono::milliseconds delay) { gMoveDelay = delay; }
void UILabel::setSlideDuration(std::chrono::milliseconds duration) { gSlideDuration = duration; }
std::chrono::milliseconds UILabel::moveDelay() { return gMoveDelay; }
std::chrono::milliseconds UILabel::slideDuration() { return gSlideDuration; }

UILabel::UILabel(QWidget *parent) : UILabel(QString(), parent) {}

UILabel::UILabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    pendingMove.setSingleShot(true);
    connect(&pendingMove, &QTimer::timeout, this, &UILabel::playMove);
    watchParent();
}

void UILabel::setMove(bool flag)
{
    moving = flag;
    hide();
    stopSliding();
    pendingMove.stop();
    // The delay and actionCount are read now; with flag cleared or no actions the label stays
    // hidden.
    if (flag && actionCount > 0)
        pendingMove.start(gMoveDelay);
}

void UILabel::playMove()
{
    stopSliding();
    home = pos();
    animationShake()->start();
    show();
}

bool UILabel::isSliding() const
{
    return slide && slide->state() == QAbstractAnimation::Running;
}

QPropertyAnimation *UILabel::animationShake()
{
    if (!slide) {
        slide = new QPropertyAnimation(this, "pos", this);
        slide->setLoopCount(kEndless);
    }
    // Example: a parent 800 wide and a label 200 wide put the turn at x = 600, where the label's
    // right edge meets the parent's; without a parent the label stays at home.
    const int farX = parentWidget() ? parentWidget()->width() - width() : home.x();
    slide->setDuration(int(gSlideDuration.count()));
    slide->setStartValue(home);
    slide->setKeyValueAt(kTurnAt, QPoint(farX, home.y()));
    slide->setEndValue(home);
    return slide;
}

void UILabel::stopSliding()
{
    if (!isSliding())
        return;
    slide->stop();
    // Stopping leaves the label wherever the animation had it, so it is put back at home.
    QLabel::move(home);
}

void UILabel::restartSlidingIfShown()
{
    // The far side moves with the sizes: start again from home with it.
    if (!isSliding() || !isVisible())
        return;
    slide->stop();
    QLabel::move(home);
    animationShake()->start();
}

void UILabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    restartSlidingIfShown();
}

bool UILabel::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QLabel::event(event);
}

bool UILabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedParent && event->type() == QEvent::Resize)
        restartSlidingIfShown();
    return QLabel::eventFilter(watched, event);
}

void UILabel::watchParent()
{
    if (watchedParent)
        watchedParent->removeEventFilter(this);
    watchedParent = parentWidget();
    if (watchedParent)
        watchedParent->installEventFilter(this);
}
