/*
 * Makes a QLineEdit hold a bounded whole number. A BRNumberFormatter is installed as the validator
 * and follows every textChanged, so each proposed text is weighed against the text shown now. A
 * user edit that empties the field puts "0" back. keepsText lets an outside edit be checked after
 * the fact: the text stands when the formatter accepts it, and otherwise it is replaced by a
 * clamped number. paintEvent draws a pill-shaped fill under the line edit's own painting, whose
 * Base colour is made transparent.
 */
#include "BRNumberField.h"

#include "BRNumberFormatter.h"

#include "Base/NumberText.h"

#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>

Q_LOGGING_CATEGORY(lcNumberField, "calyxor.numberfield")

namespace {

const QString kEmptiedText = QStringLiteral("0");

} // namespace

BRNumberField::BRNumberField(QWidget *parent) : QLineEdit(parent)
{
    setup();
}

void BRNumberField::setup()
{
    numberFormatter = new BRNumberFormatter(this);
    // The formatter needs the starting text before the first edit is weighed.
    numberFormatter->setOriginalString(text());
    QLineEdit::setValidator(numberFormatter);
    connect(this, &QLineEdit::textChanged, numberFormatter, &BRNumberFormatter::setOriginalString);
    // textEdited comes only from user edits, not from setText, so putting "0" back does not come
    // round again.
    connect(this, &QLineEdit::textEdited, this, &BRNumberField::controlTextDidChange);
    // Plain keys only: an input method would compose text the field refuses.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    setTextColor(kTextColor);
}

bool BRNumberField::keepsText(const QString &text)
{
    if (numberFormatter->isPartialStringValid(text, QString()))
        return true;
    const qint64 value = NumberText::leadingInt(text);
    // With min 0 and max 100, a value of 250 read from the text becomes "100"; setText then
    // updates the formatter through textChanged.
    setText(QString::number(std::clamp<qint64>(value, min(), qint64(max()))));
    return false;
}

quint64 BRNumberField::max() const
{
    return numberFormatter->max;
}

void BRNumberField::setMax(quint64 max)
{
    numberFormatter->max = max;
}

qint64 BRNumberField::min() const
{
    return numberFormatter->min;
}

void BRNumberField::setMin(qint64 min)
{
    numberFormatter->min = min;
}

void BRNumberField::setBackgroundColor(const QColor &color)
{
    background = color;
    update();
}

void BRNumberField::setTextColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

void BRNumberField::controlTextDidChange(const QString &text)
{
    // An empty field is never left empty by a user edit.
    if (text.isEmpty())
        setText(kEmptiedText);
    qCDebug(lcNumberField) << "text" << this->text();
}

void BRNumberField::paintEvent(QPaintEvent *event)
{
    {
        // The scope ends this painter before the base class opens its own on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        // A radius of half the height rounds both ends fully.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLineEdit::paintEvent(event);
}
