#include "KvSlider.h"

#include "Base/KvNotificationCenter.h"
#include "KvSliderAccessible.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// Values carry at most this many decimals.
constexpr int kMaxDecimals = 3;
constexpr double kWholeTolerance = 1e-6;
constexpr double kFocusRingWidth = 1;
constexpr double kFocusRingRadius = 3;

bool isWhole(double value)
{
    return std::abs(value - std::round(value)) < kWholeTolerance;
}

// The smallest power of ten that makes every one of values whole.
int scaleFor(std::initializer_list<double> values)
{
    int scale = 1;
    for (int decimals = 0; decimals < kMaxDecimals; ++decimals, scale *= 10) {
        if (std::all_of(values.begin(), values.end(),
                        [scale](double value) { return isWhole(value * scale); }))
            return scale;
    }
    return scale;
}

// The number a text starts with, blanks allowed before it; 0 when there is none.
double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().trimmed().toDouble() : 0.0;
}

} // namespace

std::chrono::milliseconds KvSlider::holdDelay = KvSlider::kHoldDelay;
std::chrono::milliseconds KvSlider::holdRepeat = KvSlider::kHoldRepeat;

KvSlider::KvSlider(QWidget *parent)
    : QAbstractSlider(parent), paintCell(std::make_unique<KvSliderCell>())
{
    KvSliderAccessible::install();
    // A click takes the focus as Tab does, so the keys then move the slider
    // that was just dragged, and not whatever held the focus before.
    setFocusPolicy(Qt::StrongFocus);
    holdTimer.setSingleShot(true);
    connect(&holdTimer, &QTimer::timeout, this, &KvSlider::holdTimeout);
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this, [this](QObject *) {
                if (accessibleNameSource)
                    setAccessibleName(accessibleNameSource());
            });
}

void KvSlider::setCell(std::unique_ptr<KvSliderCell> cell)
{
    paintCell = cell ? std::move(cell) : std::make_unique<KvSliderCell>();
    update();
}

void KvSlider::setStep(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return;
    stepValue = step;
    adoptScale(scaleFor({minValue(), maxValue(), step}));
    setSingleStep(std::max(1, ticks(step)));
}

void KvSlider::setVertical(bool vertical)
{
    setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
}

double KvSlider::minValue() const
{
    return minimum() / double(scale);
}

double KvSlider::maxValue() const
{
    return maximum() / double(scale);
}

void KvSlider::setMinValue(double minimum)
{
    adoptScale(scaleFor({minimum, maxValue(), stepValue}));
    setMinimum(ticks(minimum));
}

void KvSlider::setMaxValue(double maximum)
{
    adoptScale(scaleFor({minValue(), maximum, stepValue}));
    setMaximum(ticks(maximum));
}

double KvSlider::doubleValue() const
{
    return value() / double(scale);
}

int KvSlider::integerValue() const
{
    return static_cast<int>(std::trunc(doubleValue()));
}

QString KvSlider::stringValue() const
{
    // Enough digits to show every tick exactly, no trailing zeros.
    return QString::number(doubleValue(), 'g', std::numeric_limits<double>::digits10);
}

void KvSlider::setDoubleValue(double value)
{
    if (!std::isnan(value))
        setValue(ticks(value));
}

void KvSlider::setStringValue(const QString &text)
{
    setDoubleValue(leadingNumber(text));
}

template <typename Change> void KvSlider::userChange(Change &&change)
{
    const int before = value();
    change();
    if (value() != before)
        Q_EMIT sliderAction(this);
}

void KvSlider::setValueByUser(double value)
{
    userChange([this, value] { setDoubleValue(value); });
}

void KvSlider::setLocalizedAccessibleName(std::function<QString()> name)
{
    accessibleNameSource = std::move(name);
    setAccessibleName(accessibleNameSource ? accessibleNameSource() : QString());
}

double KvSlider::pointerValue(double position, double length, double minimum, double maximum,
                              bool vertical)
{
    if (length <= 0)
        return minimum;
    const double along = std::clamp(position, 0.0, length) / length * (maximum - minimum);
    return vertical ? maximum - along : minimum + along;
}

double KvSlider::fraction(double value, double minimum, double maximum)
{
    if (maximum <= minimum)
        return 0;
    return std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
}

void KvSlider::setHoldDelay(std::chrono::milliseconds delay)
{
    holdDelay = delay;
}

void KvSlider::setHoldRepeat(std::chrono::milliseconds interval)
{
    holdRepeat = interval;
}

KvSliderCell::Control KvSlider::cellControl() const
{
    return {QSizeF(size()), fraction(value(), minimum(), maximum()), isVertical()};
}

double KvSlider::pointerValue(const QPointF &position) const
{
    if (isVertical())
        return pointerValue(position.y(), height(), minValue(), maxValue(), true);
    return pointerValue(position.x(), width(), minValue(), maxValue(), false);
}

int KvSlider::ticks(double value) const
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(value * scale), lowest, highest));
}

void KvSlider::adoptScale(int needed)
{
    // The scale only grows, so that no value loses its decimals.
    if (needed <= scale)
        return;
    const double minimum = minValue();
    const double maximum = maxValue();
    const double value = doubleValue();
    // The ticks change meaning, the values stay: there is nothing to announce.
    const QSignalBlocker blocker(this);
    scale = needed;
    setRange(ticks(minimum), ticks(maximum));
    setValue(ticks(value));
    setSingleStep(std::max(1, ticks(stepValue)));
}

void KvSlider::stepTowardPointer()
{
    const double target = pointerValue(pressPoint);
    const double current = doubleValue();
    if (std::abs(target - current) > stepValue)
        setDoubleValue(target > current ? current + stepValue : current - stepValue);
    Q_EMIT sliderAction(this);
}

void KvSlider::holdTimeout()
{
    // A window that opened meanwhile (a question, a menu) took the pointer,
    // and with it the release this press would have ended with.
    if (!moved && anotherWindowHasThePointer())
        endTracking();
    if (moved)
        return;
    holdTimer.start(holdRepeat);
    stepTowardPointer();
}

bool KvSlider::anotherWindowHasThePointer() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    const QWidget *popup = QApplication::activePopupWidget();
    const QWidget *grabber = QWidget::mouseGrabber();
    return (modal && modal != window()) || (popup && popup != window()) ||
           (grabber && grabber != this);
}

void KvSlider::endTracking()
{
    moved = true;
    holdTimer.stop();
    watchWindow(false);
    setSliderDown(false);
}

// While the button is held, a modal window that opens blocks this one and
// takes the release with it: the press ends there, however soon the
// window goes again.
void KvSlider::watchWindow(bool watch)
{
    if (watchedWindow)
        watchedWindow->removeEventFilter(this);
    watchedWindow = watch ? window()->windowHandle() : nullptr;
    if (watchedWindow)
        watchedWindow->installEventFilter(this);
}

bool KvSlider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow && event->type() == QEvent::WindowBlocked)
        endTracking();
    return QAbstractSlider::eventFilter(watched, event);
}

void KvSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    cell().draw(painter, cellControl());
    if (hasFocus()) {
        const double inset = kFocusRingWidth / 2;
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                                kFocusRingRadius, kFocusRingRadius);
    }
}

void KvSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    moved = false;
    pressPoint = event->position();
    watchWindow(true);
    setSliderDown(true);
    stepTowardPointer();
    // Should the action have ended the press, the timer finds it ended.
    holdTimer.start(holdDelay);
}

void KvSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown()) {
        QAbstractSlider::mouseMoveEvent(event);
        return;
    }
    event->accept();
    moved = true;
    holdTimer.stop();
    setDoubleValue(pointerValue(event->position()));
    Q_EMIT sliderAction(this);
}

void KvSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractSlider::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    endTracking();
}

void KvSlider::keyPressEvent(QKeyEvent *event)
{
    userChange([this, event] { QAbstractSlider::keyPressEvent(event); });
}

void KvSlider::wheelEvent(QWheelEvent *event)
{
    userChange([this, event] { QAbstractSlider::wheelEvent(event); });
}

void KvSlider::hideEvent(QHideEvent *event)
{
    // A hidden slider gets no release: the stepping would never end.
    endTracking();
    QAbstractSlider::hideEvent(event);
}

void KvSlider::changeEvent(QEvent *event)
{
    // Likewise when it is disabled, or when its window loses the activation
    // to a dialog, which then takes the release.
    const bool lost = (event->type() == QEvent::EnabledChange && !isEnabled()) ||
                      (event->type() == QEvent::ActivationChange && !isActiveWindow());
    if (lost)
        endTracking();
    QAbstractSlider::changeEvent(event);
}
