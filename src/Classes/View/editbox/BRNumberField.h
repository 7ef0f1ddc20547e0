#pragma once

#include <QColor>
#include <QLineEdit>

class BRNumberFormatter;

// A rounded field for a whole number that the user may type from min (0
// unless set: no sign) up to max. An emptied field shows "0".
class BRNumberField : public QLineEdit
{
    Q_OBJECT
public:
    static inline const QColor kBackgroundColor{162, 162, 162};
    static inline const QColor kTextColor{255, 255, 255};

    explicit BRNumberField(QWidget *parent = nullptr);

    quint64 max() const;
    void setMax(quint64 max);
    qint64 min() const;
    void setMin(qint64 min);
    BRNumberFormatter *formatter() const { return numberFormatter; }
    // Whether text (the field's new text) stands. An assistive tool's edit
    // does not pass the formatter: text beyond the field is put back to the
    // nearest value it can hold (which is told as a change of its own).
    bool keepsText(const QString &text);

    const QColor &backgroundColor() const { return background; }
    void setBackgroundColor(const QColor &color);
    void setTextColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The formatter is part of the field: it cannot be replaced.
    using QLineEdit::setValidator;

    void setup();
    void controlTextDidChange(const QString &text);

    BRNumberFormatter *numberFormatter = nullptr;
    QColor background = kBackgroundColor;
};
