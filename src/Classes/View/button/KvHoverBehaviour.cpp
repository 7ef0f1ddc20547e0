/*
 * Attaches a behaviour object to a button as a direct child, where of() finds it again, so install
 * returns the same one on repeated calls and the behaviour is deleted with its button. Through an
 * event filter it turns enter and leave into layer colour or opacity changes, records whether
 * focus came from the keyboard, and, when drawsButton is set, replaces the button's own painting.
 * A language change reapplies the localized title and the tool tip. Only the four tagged deviation
 * and motor buttons get tool tips.
 */
#include "KvHoverBehaviour.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace {

const QColor kFocusColor(64, 64, 64);

} // namespace

KvHoverBehaviour *KvHoverBehaviour::install(QAbstractButton *button)
{
    // Looking up the existing child first keeps a second install from adding another event filter
    // and language connection.
    if (KvHoverBehaviour *existing = of(button))
        return existing;
    return new KvHoverBehaviour(button);
}

KvHoverBehaviour *KvHoverBehaviour::of(const QAbstractButton *button)
{
    return button ? button->findChild<KvHoverBehaviour *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

KvHoverBehaviour::KvHoverBehaviour(QAbstractButton *button) : QObject(button), target(button)
{
    button->installEventFilter(this);
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this, [this] {
                applyTitle();
                refreshToolTip();
            });
}

void KvHoverBehaviour::setTitleKey(const QString &titleKey)
{
    key = titleKey;
    applyTitle();
}

void KvHoverBehaviour::setTitleMy()
{
    applyTitle();
    target->update();
}

void KvHoverBehaviour::applyTitle()
{
    // Buttons whose text the screen sets itself keep it.
    if (!key.isEmpty())
        target->setText(KvLocalized(key));
}

void KvHoverBehaviour::setLayerColor(const QColor &color)
{
    layer = color;
    target->update();
}

void KvHoverBehaviour::setOpacity(qreal opacity)
{
    layerOpacity = opacity;
    target->update();
}

void KvHoverBehaviour::paintLayer(QPainter &painter, const QRectF &bounds) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(layer);
    painter.drawRoundedRect(bounds, cornerRadius, cornerRadius);
    // Borderless buttons show nothing else when focused: mark keyboard focus.
    if (keyboardFocus && target->hasFocus()) {
        // Moving in by half the pen width keeps the whole focus line inside bounds; with width 1.5
        // the rect shrinks by 0.75 on each side.
        const qreal inset = kFocusLineWidth / 2;
        painter.setPen(QPen(kFocusColor, kFocusLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), cornerRadius,
                                cornerRadius);
    }
}

QString KvHoverBehaviour::toolTipKeyForTag(int tag)
{
    switch (tag) {
    case KvTags::kTagReadDeviation:
        return KV_KEY("read_dev_tips");
    case KvTags::kTagDownloadDeviation:
        return KV_KEY("save_dev_tips");
    case KvTags::kTagResetDeviation:
        return KV_KEY("reset_dev_tips");
    case KvTags::kTagMotorOff:
        return KV_KEY("motor_off_tips");
    default:
        return {};
    }
}

// A button that declares no backWhite property returns an invalid variant here, so hasBackWhite is
// false for it.
bool KvHoverBehaviour::hasBackWhite() const { return target->property("backWhite").isValid(); }

bool KvHoverBehaviour::backWhite() const { return target->property("backWhite").toBool(); }

void KvHoverBehaviour::mouseEntered()
{
    if (!target->isEnabled())
        return;
    if (allowTouch) {
        touch = true;
        // Image buttons: a white one turns orange and an orange one dims to 0.8 opacity, while
        // image buttons without the property keep their look; other buttons simply turn orange.
        if (imageButton) {
            if (hasBackWhite()) {
                if (backWhite())
                    setLayerColor(kOrange);
                else
                    setOpacity(kHoverOpacity);
            }
        } else {
            setLayerColor(kOrange);
        }
        setTitleMy();
    }
    // A button that has a tool tip counts as touched even when it does not react to hovering.
    if (refreshToolTip())
        touch = true;
}

void KvHoverBehaviour::mouseExited()
{
    if (!target->isEnabled())
        return;
    // touch is cleared before the allowTouch check, so a button marked by its tool tip is unmarked
    // as well.
    touch = false;
    if (!allowTouch)
        return;
    if (imageButton) {
        if (hasBackWhite()) {
            if (backWhite())
                setLayerColor(kWhite);
            else
                setOpacity(1.0);
        }
    } else {
        setLayerColor(kWhite);
    }
    setTitleMy();
}

bool KvHoverBehaviour::refreshToolTip()
{
    const QString tipKey = toolTipKeyForTag(KvTag::of(target));
    if (tipKey.isEmpty())
        return false;
    const QString tip = KvLocalized(tipKey);
    target->setToolTip(tip);
    target->setAccessibleDescription(tip);
    return true;
}

bool KvHoverBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other watched object pass through untouched.
    if (watched != target)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        mouseEntered();
        break;
    case QEvent::Leave:
        mouseExited();
        break;
    case QEvent::FocusIn:
        keyboardFocus = KvViewInit::isKeyboardFocusReason(static_cast<QFocusEvent *>(event)->reason());
        // Keyboard users never hover: give them the explanation too.
        refreshToolTip();
        break;
    case QEvent::FocusOut:
        keyboardFocus = false;
        break;
    case QEvent::Paint:
        if (drawsButton) {
            paintButton();
            // Returning true stops the button's own paintEvent, so the behaviour's drawing is the
            // only one.
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

QFont KvHoverBehaviour::titleFont() const
{
    // The room is the width less kTitleMargin on both sides; a 100-pixel button leaves 94 pixels
    // for the title.
    return KvViewInit::systemFontFitting(target->text(), kTitleFontSize,
                                         target->width() - 2 * kTitleMargin);
}

void KvHoverBehaviour::paintButton()
{
    QPainter painter(target);
    // Disabled buttons draw at half the layer opacity, so 0.8 becomes 0.4.
    painter.setOpacity(target->isEnabled() ? layerOpacity : layerOpacity * kDisabledOpacity);
    paintLayer(painter, QRectF(target->rect()));
    painter.setFont(titleFont());
    painter.setPen(titleColor());
    painter.drawText(target->rect(), Qt::AlignCenter, target->text());
}
