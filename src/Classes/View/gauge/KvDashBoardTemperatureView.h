#pragma once

#include "KvGauge.h"

// The thermometer: its picture, with a red column rising from the bulb to
// the reading (the value is the temperature + 10, so -10 °C is empty).
class KvDashBoardTemperatureView : public KvGauge
{
    Q_OBJECT
public:
    static inline const QString kPicture = QStringLiteral("temperature2");
    static inline const QColor kColumnColour{234, 85, 20};
    static constexpr QSize kPictureSize{139, 621};

    explicit KvDashBoardTemperatureView(QWidget *parent = nullptr);

    double maximum() const override;
    // Picture points per drawn point: the view's width over the picture's.
    double scale() const { return width() / double(kPictureSize.width()); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
