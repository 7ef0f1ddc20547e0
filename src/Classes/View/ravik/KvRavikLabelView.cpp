/*
 * Draws one direction label: a capsule outline in the text colour with the localized text of its
 * key centred inside. The text is looked up at paint time, so a repaint on each language
 * notification is all a language change needs.
 */
#include "KvRavikLabelView.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QPainter>

KvRavikLabelView::KvRavikLabelView(const QString &titleKey, QWidget *parent)
    : QWidget(parent), titleKey(titleKey)
{
    setAttribute(Qt::WA_TransparentForMouseEvents); // a press goes to the control
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { update(); });
}

QString KvRavikLabelView::text() const
{
    return KvLocalized(titleKey);
}

void KvRavikLabelView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the pen width keeps the stroke inside the widget; an 18x36 frame gives a
    // 16x34 capsule with radius 8, so its short ends are half circles.
    const qreal inset = kBorderWidth / 2.0;
    const QRectF capsule = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = capsule.width() / 2;
    painter.setPen(QPen(kTextColor, kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(capsule, radius, radius);
    // Centred: a Latin letter and a Chinese character differ in width.
    painter.setFont(KvViewInit::systemFontOfSize(kFontSize));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
