/*
 * Shows a timed bar that fills from a starting length to kFullLength over the run duration, then
 * shows a completion title and hides itself after a delay. setPro starts a run, and tickTimer
 * calls showProgress each frame to derive the length from the elapsed time. Once the bar is full,
 * showProgress calls complete unless setCompletionHeld holds it. complete starts hideTimer, whose
 * timeout resets the bar through finishRun.
 */
#include "KvProgressView.h"

#include "Base/BundleEx.h"
#include "KvProgressViewAccessible.h"

#include <QAccessible>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

const QString kTitleFamily = QStringLiteral("Arial");

// Shared by every instance. setPro reads the run duration when a run starts, so a change affects
// only later runs; complete reads the hide delay when a run finishes.
std::chrono::milliseconds gRunDuration = KvProgressView::kRunDuration;
std::chrono::milliseconds gHideDelay = KvProgressView::kHideDelay;

} // namespace

void KvProgressView::setRunDuration(std::chrono::milliseconds runDuration)
{
    gRunDuration = runDuration;
}
void KvProgressView::setHideDelay(std::chrono::milliseconds delay)
{
    gHideDelay = delay;
}
std::chrono::milliseconds KvProgressView::runDuration()
{
    return gRunDuration;
}
std::chrono::milliseconds KvProgressView::hideDelay()
{
    return gHideDelay;
}

double KvProgressView::lengthAfter(double start, std::chrono::milliseconds elapsed,
                                   std::chrono::milliseconds duration)
{
    if (elapsed >= duration)
        return kFullLength;
    // The length moves linearly from start to kFullLength: with start 40 and half the duration
    // elapsed, it is 40 + (kFullLength - 40) / 2. Negative elapsed time counts as zero, and a zero
    // duration with no negative time returns kFullLength at the first check.
    const double share = double(std::max<qint64>(elapsed.count(), 0)) / double(duration.count());
    return std::min(kFullLength, start + (kFullLength - start) * share);
}

KvProgressView::KvProgressView(QWidget *parent)
    : QWidget(parent), titleText(KvLocalized(KV_KEY("settings")))
{
    KvProgressViewAccessible::installFactory();
    // Every pixel is painted here: nothing behind the bar is repainted for it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font(kTitleFamily);
    font.setPixelSize(kTitleFontSize);
    setFont(font);
    tickTimer.setInterval(kFrameInterval);
    hideTimer.setSingleShot(true);
    connect(&tickTimer, &QTimer::timeout, this, &KvProgressView::showProgress);
    connect(&hideTimer, &QTimer::timeout, this, &KvProgressView::finishRun);
    hide(); // nothing to show until a run starts
}

void KvProgressView::setTitle(const QString &title)
{
    if (title == titleText)
        return;
    titleText = title;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void KvProgressView::setBackdropColor(const QColor &color)
{
    backdrop = color;
    update();
}

void KvProgressView::setPro(double p)
{
    tickTimer.stop();
    hideTimer.stop();
    progressValue = p;
    // Zero or less ends the run: both timers are already stopped, so the bar stays hidden until
    // the next positive value.
    if (p <= 0) {
        hide();
        update();
        return;
    }
    startValue = p;
    duration = gRunDuration;
    sinceStart.start();
    setTitle(KvLocalized(KV_KEY("settings")));
    show();
    tickTimer.start();
    showProgress();
}

void KvProgressView::setCompletionHeld(bool held)
{
    completionHeld = held;
    // Completes a run that reached the full length while held: showProgress skipped complete then,
    // so the tick timer is still running.
    if (!held && tickTimer.isActive() && progressValue >= kFullLength)
        complete();
}

void KvProgressView::showProgress()
{
    if (!tickTimer.isActive())
        return;
    const double length =
        lengthAfter(startValue, std::chrono::milliseconds(sinceStart.elapsed()), duration);
    if (length != progressValue) {
        progressValue = length;
        update();
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, progressValue);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (progressValue >= kFullLength && !completionHeld)
        complete();
}

void KvProgressView::complete()
{
    tickTimer.stop();
    setTitle(KvLocalized(KV_KEY("set_complete")));
    hideTimer.start(gHideDelay);
}

void KvProgressView::finishRun()
{
    setPro(0);
    setTitle(KvLocalized(KV_KEY("settings")));
}

void KvProgressView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrackColor);
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    if (progressValue > 0) {
        painter.setBrush(kFillColor);
        // The fill is capped at the widget's width.
        painter.drawRoundedRect(QRectF(0, 0, std::min<double>(progressValue, width()), height()),
                                kCornerRadius, kCornerRadius);
    }
    painter.setFont(font());
    painter.setPen(kTitleColor);
    painter.drawText(rect(), Qt::AlignCenter, titleText);
}
