#pragma once

#include "Classes/View/toolbackground/KvToolView.h"

#include <QList>
#include <QPair>

class KvDashBoardPostionView;
class KvDashBoardTemperatureView;
class KvDashBoardView;
struct KvServoLiveState;
class QLabel;

// The servo's present state as last read: the voltage dial, the
// thermometer and the position dial, each with its caption and its value on
// a coloured field under it.
class KvToolStatePanel : public KvToolView
{
    Q_OBJECT
public:
    explicit KvToolStatePanel(QWidget *parent);

    void showLiveState(const KvServoLiveState &state);
    QLabel *textCurrentTemperature() const { return temperature; }
    QLabel *textCurrentVoltage() const { return voltage; }
    QLabel *textCurrentPosition() const { return position; }
    KvDashBoardView *dash() const { return voltageDial; }
    KvDashBoardPostionView *dashPostion() const { return positionDial; }
    KvDashBoardTemperatureView *dashTemperature() const { return thermometer; }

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
    KvDashBoardView *voltageDial = nullptr;
    KvDashBoardPostionView *positionDial = nullptr;
    KvDashBoardTemperatureView *thermometer = nullptr;
};
