#pragma once

#include "KvGauge.h"

// The thermometer: its picture, with a red column rising from the bulb to
// the temperature (its printed scale starts at -10 °C, where it is empty).
class KvDashBoardTemperatureView : public KvGauge
{
    Q_OBJECT
public:
    static inline const QString kPicture = QStringLiteral("temperature2");
    static inline const QColor kColumnColour{234, 85, 20};
    static constexpr QSize kPictureSize{139, 621};

    explicit KvDashBoardTemperatureView(QWidget *parent = nullptr);

    double lowestReading() const override;
    double highestReading() const override;
    // Picture points per drawn point: the view's width over the picture's.
    double scale() const { return width() / double(kPictureSize.width()); }

protected:
    double drawnValue(double reading) const override;
    void paintEvent(QPaintEvent *event) override;
};
