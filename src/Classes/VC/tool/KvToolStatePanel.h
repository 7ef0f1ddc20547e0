#pragma once

#include "Classes/View/toolbackground/KvToolView.h"

#include <QList>
#include <QPair>

struct KvServoLiveState;
class QLabel;

// The servo's present state as last read: temperature, supply voltage and
// position, each with its caption and its value on a coloured field.
class KvToolStatePanel : public KvToolView
{
    Q_OBJECT
public:
    explicit KvToolStatePanel(QWidget *parent);

    void showLiveState(const KvServoLiveState &state);
    QLabel *textCurrentTemperature() const { return temperature; }
    QLabel *textCurrentVoltage() const { return voltage; }
    QLabel *textCurrentPosition() const { return position; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *valueField(const QColor &color, const QString &text);
    void placeValues();
    void applyTexts();

    QList<QPair<QLabel *, QString>> captions;
    QLabel *temperature = nullptr;
    QLabel *voltage = nullptr;
    QLabel *position = nullptr;
};
