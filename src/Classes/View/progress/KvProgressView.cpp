#include "KvProgressView.h"

#include "Base/BundleEx.h"
#include "KvProgressViewAccessible.h"

#include <QAccessible>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

const QString kTitleFamily = QStringLiteral("Arial");

std::chrono::milliseconds gStepInterval = KvProgressView::kStepInterval;
std::chrono::milliseconds gHideDelay = KvProgressView::kHideDelay;

} // namespace

void KvProgressView::setStepInterval(std::chrono::milliseconds interval)
{
    gStepInterval = interval;
}
void KvProgressView::setHideDelay(std::chrono::milliseconds delay) { gHideDelay = delay; }
std::chrono::milliseconds KvProgressView::stepInterval() { return gStepInterval; }
std::chrono::milliseconds KvProgressView::hideDelay() { return gHideDelay; }

KvProgressView::KvProgressView(QWidget *parent)
    : QWidget(parent), titleText(KvLocalized(KV_KEY("settings")))
{
    KvProgressViewAccessible::installFactory();
    QFont font(kTitleFamily);
    font.setPixelSize(kTitleFontSize);
    setFont(font);
    stepTimer.setTimerType(Qt::PreciseTimer);
    hideTimer.setSingleShot(true);
    connect(&stepTimer, &QTimer::timeout, this, &KvProgressView::showProgress);
    connect(&hideTimer, &QTimer::timeout, this, &KvProgressView::finishRun);
    hide(); // nothing to show until a run starts
}

void KvProgressView::setTitle(const QString &title)
{
    titleText = title;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void KvProgressView::setPro(double p)
{
    progressValue = p;
    stepTimer.stop();
    hideTimer.stop();
    if (p <= 0) {
        hide();
        update();
        return;
    }
    show();
    // The first step comes at once, the others one interval apart. A start
    // above 0 reaches the full length by the 201st step at the latest.
    showProgress();
    if (!hideTimer.isActive())
        stepTimer.start(gStepInterval);
}

void KvProgressView::setCompletionHeld(bool held)
{
    completionHeld = held;
}

void KvProgressView::showProgress()
{
    if (progressValue < kFullLength) {
        setTitle(KvLocalized(KV_KEY("settings")));
    } else if (completionHeld) {
        setTitle(KvLocalized(KV_KEY("settings")));
        return; // full, and waiting to be told the work is done
    } else {
        setTitle(KvLocalized(KV_KEY("set_complete")));
        stepTimer.stop();
        hideTimer.start(gHideDelay);
    }
    progressValue += 1;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, progressValue);
        QAccessible::updateAccessibility(&event);
    }
}

void KvProgressView::finishRun()
{
    setPro(0);
    setTitle(KvLocalized(KV_KEY("settings")));
}

void KvProgressView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrackColor);
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    if (progressValue > 0) {
        painter.setBrush(kFillColor);
        painter.drawRoundedRect(QRectF(0, 0, std::min<double>(progressValue, width()), height()),
                                kCornerRadius, kCornerRadius);
    }
    painter.setFont(font());
    painter.setPen(kTitleColor);
    painter.drawText(rect(), Qt::AlignCenter, titleText);
}
