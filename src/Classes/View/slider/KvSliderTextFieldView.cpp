/*
 * Builds one servo row from fixed frames: a title, a position slider with its number beneath it,
 * and a small deviation slider with its number label. Signal links keep each slider and its text
 * in step, and followingText stops the echo when a text drives its slider. Only sliderAction
 * reaches click and so the delegate. The row can be dragged within its parent, which is refit
 * after each move when it is a KvCenterView; reSetFrame returns it to the first frame it was
 * given. A shake animates the rotation property while a temporary graphics effect draws the turned
 * picture.
 */
#include "KvSliderTextFieldView.h"

#include "Api/BoardFrames.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/center/KvCenterView.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/factory/KvViewInitSliders.h"
#include "Classes/View/slider/KvAngleDeviationSlider.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldViewDelegate.h"
#include "Classes/View/slider/KvSteeringGearSlider.h"
#include "Classes/View/text/KvTextField.h"
#include "Classes/View/text/UILabel.h"

#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// Points per inch, the unit in which QFont measures its point size.
constexpr qreal kPointsPerInch = 72;

// QFont takes whole pixel sizes only; a size such as 11.5 is given in points
// at the screen's resolution instead, which comes to the same pixels.
QFont systemFontOfFractionalSize(qreal size)
{
    // Starts from the system font at the nearest whole size; without a screen, or with a zero
    // resolution, that rounded size is kept.
    QFont font = KvViewInit::systemFontOfSize(int(std::lround(size)));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Example: 11.5 at 96 dots per inch becomes 11.5 × 72 / 96 = 8.625 points, which Qt draws as
    // 11.5 pixels.
    if (screen && screen->logicalDotsPerInchY() > 0)
        font.setPointSizeF(size * kPointsPerInch / screen->logicalDotsPerInchY());
    return font;
}

// Example: 0.1309 radians, the shake's largest angle, gives about -7.5 degrees.
qreal degreesOnScreen(qreal radians)
{
    // The angles turn counter-clockwise; y grows downward here, so QPainter
    // turns the other way for the same sign.
    return -radians * 180 / std::numbers::pi;
}

// Draws the row turned about its centre while it shakes (with its shadow
// when it sits in a panel, which then leaves that shadow out). Only the
// picture turns: the controls keep their places for the pointer, and the
// effect is removed as soon as the shake ends.
class TurnEffect : public QGraphicsEffect
{
public:
    // withShadow stays fixed for the effect's life; the row decides it once, when it installs the
    // effect.
    TurnEffect(bool withShadow, QObject *parent) : QGraphicsEffect(parent), shadow(withShadow) {}

    void setTurn(qreal degrees)
    {
        angle = degrees;
        update();
    }

    QRectF boundingRectFor(const QRectF &rect) const override
    {
        // Room for the widest turn of the shake, so that the bounds stay put.
        qreal widest = 0;
        // With the current angles the widest turn is about 7.5 degrees; the rect turned to each
        // extreme is mapped and united below.
        for (const qreal turn : KvSliderTextFieldView::kShakeAngles)
            widest = std::max(widest, std::abs(degreesOnScreen(turn)));
        // The shadow's rect is added before turning, so a turned shadow also stays inside the
        // bounds.
        const QRectF drawn = shadow ? rect.united(KvCenterView::shadowRect(rect)) : rect;
        const QPointF centre = rect.center();
        return turnAbout(centre, widest)
            .mapRect(drawn)
            .united(turnAbout(centre, -widest).mapRect(drawn))
            .toAlignedRect();
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        // NoPad gives the row's picture with no extra margin, and offset is where it sits in
        // logical coordinates; a null picture draws nothing.
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
        if (picture.isNull())
            return;
        const QRectF box(offset, picture.deviceIndependentSize());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Combined with the painter's existing transform, so the picture turns about its own
        // centre in the painter's current coordinates.
        painter->setTransform(turnAbout(box.center(), angle), true);
        // The shadow is drawn before the picture so that it lies underneath, and it turns with the
        // picture.
        if (shadow) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(KvCenterView::kShadowColor);
            const qreal radius = KvSliderTextFieldView::kCornerRadius;
            painter->drawRoundedRect(KvCenterView::shadowRect(box), radius, radius);
        }
        painter->drawPixmap(offset, picture);
        painter->restore();
    }

private:
    static QTransform turnAbout(const QPointF &centre, qreal degrees)
    {
        // QTransform applies its factors left to right: move the centre to the origin, rotate,
        // then move it back.
        return QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(degrees) *
               QTransform::fromTranslate(centre.x(), centre.y());
    }

    bool shadow;
    // Degrees on screen, already converted by setRotation from the row's radians.
    qreal angle = 0;
};

} // namespace

QRect KvSliderTextFieldView::titleFrame()
{
    return {0, 0, kRowSize.width(), kTitleHeight};
}

QRect KvSliderTextFieldView::textFieldFrame()
{
    // Centred under the position slider, kNumberGap below it, but never
    // reaching down into the deviation slider at the bottom edge.
    const int left = kSliderFrame.left() + (kSliderFrame.width() - kNumberSize.width() + 1) / 2;
    // QRect::bottom() is top + height - 1, hence the + 1. Example: left is 2 + (106 - 45 + 1) / 2
    // = 33; the slider ends at 40, so below is 49, the cap is 76 - 16 - 16 = 44, and the field
    // lands at (33, 44, 45, 16).
    const int below = kSliderFrame.bottom() + 1 + kNumberGap;
    const int top =
        std::min(below, kRowSize.height() - kSliderSmallSize.height() - kNumberSize.height());
    return {QPoint(left, top), kNumberSize};
}

QRect KvSliderTextFieldView::sliderSmallFrame()
{
    // On the bottom edge, right-aligned with the position number.
    const int right = textFieldFrame().right();
    // Example: the field's right edge is 77, so this is (33, 60, 45, 16), directly under the
    // field.
    return {
        QPoint(right + 1 - kSliderSmallSize.width(), kRowSize.height() - kSliderSmallSize.height()),
        kSliderSmallSize};
}

QRect KvSliderTextFieldView::lableSmallFrame()
{
    // From the left edge to the deviation slider, centred on it vertically.
    const QRect small = sliderSmallFrame();
    // Example: (16 - 14) / 2 moves it one pixel down, giving (0, 61, 33, 14).
    const int top = small.top() + (small.height() - kLableSmallHeight) / 2;
    return {0, top, small.left(), kLableSmallHeight};
}

KvSliderTextFieldView::KvSliderTextFieldView(int tag, const QString &title,
                                             KvSliderTextFieldViewDelegate *delegate,
                                             QWidget *parent)
    : QWidget(parent), delegate(delegate)
{
    // Sizes the row first. The controls come next, then their links, then the accessible names,
    // because each step uses the one before it.
    resize(kRowSize);
    makeControls(tag, title);
    linkValues();
    applyAccessibleNames();
    KvNotificationCenter *center = KvNotificationCenter::defaultCenter();
    connect(center, &KvNotificationCenter::KvChangeLanguageNotification, this,
            &KvSliderTextFieldView::applyLabelNames);
}

void KvSliderTextFieldView::makeControls(int tag, const QString &titleText)
{
    title = KvViewInit::labelWithString(titleText, this,
                                        KvViewInit::systemFontOfSize(kTitleFontSize), kTitleColor);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(titleFrame());

    // initSlider hands back ownership; releasing it and making the row its parent means the row
    // deletes the slider.
    slider = KvViewInit::initSlider(kSliderFrame, kPositionMinimum, kPositionMaximum,
                                    QString::number(kPositionInitial), false, 0,
                                    std::make_unique<KvSteeringGearSlider>())
                 .release();
    slider->setParent(this);

    textField = new KvTextField(this);
    // The tag carries the servo ID, which servoId recovers by subtracting
    // KvTags::kTagServoFieldBase.
    KvTag::set(textField, tag);
    textField->setGeometry(textFieldFrame());
    textField->setReadOnly(true);
    textField->setFrame(false);
    textField->setAlignment(Qt::AlignCenter);
    textField->setFont(systemFontOfFractionalSize(kPositionFontSize));
    // Not editable: the pointer takes hold of the row through it, and no
    // field background covers the row's colour.
    textField->setFocusPolicy(Qt::NoFocus);
    textField->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = textField->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    textField->setPalette(palette);
    textField->setText(QString::number(kPositionInitial));

    // The deviation slider spans ±kDeviationRange and starts at 0, which matches the label made
    // below.
    sliderSmall = KvViewInit::initSlider(sliderSmallFrame(), -BoardLimits::kDeviationRange,
                                         BoardLimits::kDeviationRange, QStringLiteral("0"), false,
                                         KvTags::kTagDeviationSlider,
                                         std::make_unique<KvAngleDeviationSlider>())
                      .release();
    sliderSmall->setParent(this);

    lableSmall = new UILabel(QStringLiteral("0"), this);
    lableSmall->setAlignment(Qt::AlignCenter);
    lableSmall->setFont(KvViewInit::systemFontOfSize(kDeviationFontSize));
    lableSmall->setGeometry(lableSmallFrame());

    // Tab goes through the sliders in reading order.
    setTabOrder(slider, sliderSmall);
}

void KvSliderTextFieldView::linkValues()
{
    // A move of the position slider writes its integer into the field, unless the field's text is
    // what moved it.
    connect(slider, &QAbstractSlider::valueChanged, this, [this] {
        if (!followingText)
            textField->setText(QString::number(slider->integerValue()));
    });
    // Every text change drives the slider, whether it comes from code or from click. The guard
    // stops the slider writing its integer form back over the text, and it is restored when the
    // lambda returns.
    connect(textField, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QScopedValueRollback guard(followingText, true);
        slider->setStringValue(text);
    });
    // setDeviationText sets followingText, so the text it was given is kept instead of the
    // slider's integer.
    connect(sliderSmall, &QAbstractSlider::valueChanged, this, [this] {
        if (!followingText)
            lableSmall->setText(QString::number(sliderSmall->integerValue()));
    });
    // Only sliderAction reaches click and so the delegate; a plain valueChanged does not.
    connect(slider, &KvSlider::sliderAction, this, &KvSliderTextFieldView::click);
    connect(sliderSmall, &KvSlider::sliderAction, this, &KvSliderTextFieldView::click);
}

void KvSliderTextFieldView::applyAccessibleNames()
{
    // The sliders make theirs again on a language change by themselves.
    slider->setLocalizedAccessibleName([this] { return positionName(); });
    sliderSmall->setLocalizedAccessibleName([this] { return deviationName(); });
    applyLabelNames();
}

void KvSliderTextFieldView::applyLabelNames()
{
    // The names are built from the title's current text each time they are applied.
    textField->setAccessibleName(positionName());
    lableSmall->setAccessibleName(deviationName());
    setAccessibleName(title->text());
}

QString KvSliderTextFieldView::positionName() const
{
    return title->text() + u' ' + KvLocalized(KV_KEY("position"));
}

QString KvSliderTextFieldView::deviationName() const
{
    return title->text() + u' ' + KvLocalized(KV_KEY("deviation"));
}

int KvSliderTextFieldView::servoId() const
{
    // Example: a tag of kTagServoFieldBase + 3 gives servo 3.
    return KvTag::of(textField) - KvTags::kTagServoFieldBase;
}

bool KvSliderTextFieldView::isHidden() const
{
    // QWidget::isHidden() is also true for a child whose window has not been
    // shown yet; only an explicit hide() takes the servo out of actions.
    return testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
}

QString KvSliderTextFieldView::positionText() const
{
    return textField->text();
}

QPointF KvSliderTextFieldView::frameOrigin() const
{
    return pos();
}

void KvSliderTextFieldView::setPositionText(const QString &text)
{
    textField->setText(text); // its change moves the slider
}

void KvSliderTextFieldView::setDeviationText(const QString &text)
{
    // The label keeps the text exactly as given; the slider then takes its value from the same
    // text.
    lableSmall->setText(text);
    const QScopedValueRollback guard(followingText, true);
    sliderSmall->setStringValue(text);
}

QString KvSliderTextFieldView::deviationText() const
{
    return lableSmall->text();
}

bool KvSliderTextFieldView::setValueForKeyPath(const QString &keyPath, const QString &value)
{
    // A slider set by text rewrites its own text as a number.
    if (keyPath == u"textField.stringValue")
        setPositionText(value);
    else if (keyPath == u"slider.stringValue")
        slider->setStringValue(value);
    else if (keyPath == u"lableSmall.stringValue")
        setDeviationText(value);
    else if (keyPath == u"sliderSmall.stringValue")
        sliderSmall->setStringValue(value);
    else
        return false;
    return true;
}

void KvSliderTextFieldView::setFrame(const QRect &frame)
{
    setGeometry(frame);
    // Only the first frame becomes home. Later frames leave it unchanged, and so do drags, which
    // use move().
    if (!hasHome) {
        homeFrame = frame;
        hasHome = true;
    }
}

void KvSliderTextFieldView::reSetFrame()
{
    if (hasHome)
        setGeometry(homeFrame);
    // Refits the panel even when there is no home, since the row may still have been dragged.
    fitPanel();
}

void KvSliderTextFieldView::fitPanel()
{
    // Only a KvCenterView panel is refit; any other parent, or no parent, is left as it is.
    if (auto *panel = qobject_cast<KvCenterView *>(parentWidget()))
        panel->sizeToFitRows();
}

QPropertyAnimation *KvSliderTextFieldView::animationShake()
{
    if (!shakeAnimation) {
        // Parented to the row, so it is made once and deleted along with the row.
        shakeAnimation = new QPropertyAnimation(this, "rotation", this);
        shakeAnimation->setDuration(int(kShakeDuration.count()));
        // Keys are spread evenly over the duration: with three angles, last is 2 and the keys fall
        // at 0, 0.5 and 1.
        const qreal last = std::size(kShakeAngles) - 1;
        for (size_t i = 0; i < std::size(kShakeAngles); ++i)
            shakeAnimation->setKeyValueAt(qreal(i) / last, kShakeAngles[i]);
        // Every run that finishes resets the turn and removes the effect.
        connect(shakeAnimation, &QAbstractAnimation::finished, this,
                &KvSliderTextFieldView::endShake);
    }
    return shakeAnimation;
}

bool KvSliderTextFieldView::isShaking() const
{
    return shakeAnimation && shakeAnimation->state() == QAbstractAnimation::Running;
}

void KvSliderTextFieldView::setShake(bool shake)
{
    shaking = shake;
    if (!shake) {
        if (shakeAnimation)
            shakeAnimation->stop();
        // stop() does not emit finished, so endShake is called directly; it also runs when no
        // shake was ever made.
        endShake();
        return;
    }
    QPropertyAnimation *animation = animationShake();
    // Stopping first makes a new shake start again from its first angle.
    animation->stop();
    // An installed effect is reused. A new one draws the shadow only when the parent is a
    // KvCenterView.
    if (!graphicsEffect())
        setGraphicsEffect(
            new TurnEffect(qobject_cast<KvCenterView *>(parentWidget()) != nullptr, this));
    animation->start();
}

void KvSliderTextFieldView::endShake()
{
    // The turn goes back to zero while the effect is still there. setGraphicsEffect(nullptr) then
    // deletes the installed effect.
    setRotation(0);
    // The picture is drawn through an effect only while the row turns.
    setGraphicsEffect(nullptr);
    // The parent repaints the shadow area around the row, where the turned picture and its shadow
    // were drawn.
    if (QWidget *panel = parentWidget())
        panel->update(KvCenterView::shadowRect(geometry()).toAlignedRect());
}

void KvSliderTextFieldView::setRotation(qreal rotation)
{
    turn = rotation;
    // The turn is kept in radians even without an effect; only a TurnEffect is told, in screen
    // degrees.
    if (auto *effect = dynamic_cast<TurnEffect *>(graphicsEffect()))
        effect->setTurn(degreesOnScreen(rotation));
}

void KvSliderTextFieldView::click(KvSlider *sender)
{
    // The sending slider decides both which text is written and which type the delegate is told.
    const bool deviation = sender == sliderSmall;
    const int value = sender->integerValue();
    if (deviation)
        lableSmall->setText(QString::number(value));
    else
        textField->setText(QString::number(value));
    // Writing the position text also drives the slider through the textChanged link. The delegate
    // is optional; without one, only the text changes.
    if (delegate)
        delegate->sliderTextFieldView(this, value, deviation ? kDeviationType : kPositionType);
}

void KvSliderTextFieldView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBackgroundColor);
    // The row paints only its rounded background; the controls paint themselves on top of it.
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}

void KvSliderTextFieldView::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, or a row with no parent, fall back to QWidget's handling, and no drag starts.
    if (event->button() != Qt::LeftButton || !parentWidget()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // Raised above its sibling rows so it is drawn over them while being dragged.
    raise();
    // The grab point, in the row's own coordinates, is kept for the whole drag.
    point1 = event->position();
    dragging = true;
    setCursor(Qt::PointingHandCursor);
}

void KvSliderTextFieldView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging || !parentWidget()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // The row moves under the pointer, so its own coordinates do not hold still.
    const QPointF corner = parentWidget()->mapFromGlobal(event->globalPosition()) - point1;
    // Rounded and held at 0 or more, so the row never goes past the parent's left or top edge.
    move(std::max(0, int(std::lround(corner.x()))), std::max(0, int(std::lround(corner.y()))));
    // Refit at every step, so the panel grows to hold the row.
    fitPanel();
}

void KvSliderTextFieldView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The row keeps its final position; that position does not become the home frame.
    dragging = false;
    unsetCursor();
    fitPanel();
}
