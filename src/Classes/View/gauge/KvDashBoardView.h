#pragma once

#include "KvGauge.h"
#include "KvGaugeGeometry.h"

// A dial of the servo tool: its scale with ticks and labels, a hub and one
// needle, drawn from its dial's numbers. The voltage dial is this class;
// the position dial is KvDashBoardPostionView.
class KvDashBoardView : public KvGauge
{
    Q_OBJECT
public:
    static constexpr double kNeedleLength = 44;

    explicit KvDashBoardView(QWidget *parent = nullptr);

    const KvGaugeGeometry::Dial &dial() const { return *numbers; }
    double lowestReading() const override { return 0; }
    double highestReading() const override { return numbers->fullValue; }
    // The needle's angle now (degrees, counter-clockwise from the right).
    double needleDegrees() const { return numbers->needleDegrees(drawnNow()); }
    // What the dial draws (its scale, labels and hub): a half dial leaves
    // the lower half of its square empty, for captions to reach into.
    QRect drawnFrame() const;

protected:
    KvDashBoardView(const KvGaugeGeometry::Dial &dial, QWidget *parent);
    // Volts on the voltage dial's scale as they are.
    double drawnValue(double reading) const override { return reading; }
    void paintEvent(QPaintEvent *event) override;

private:
    const KvGaugeGeometry::Dial *numbers;
};
