/*
 * Checks the servo tool's gauge arithmetic in KvGaugeGeometry as plain numbers, then the gauge
 * widgets themselves. The number tests call voltageDial(), positionDial(), columnHeight and
 * joinHeight directly. The widget tests call showValue(reading, text) and then read
 * needleDegrees() or grab() the widget into a QImage to sample pixels. The accessibility test
 * expects the numeric reading, the text, and each gauge's display range back exactly as given,
 * whatever scale the drawing uses.
 */
#include "Classes/View/gauge/KvDashBoardPostionView.h"
#include "Classes/View/gauge/KvDashBoardTemperatureView.h"
#include "Classes/View/gauge/KvDashBoardView.h"
#include "Classes/View/gauge/KvGaugeGeometry.h"

#include <QAccessible>
#include <QImage>
#include <QTest>

#include <memory>

using namespace KvGaugeGeometry;

// The servo tool's gauges: their numbers without widgets, then one needle
// drawn where the last reading puts it.
class TestGauges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void needleAngles_data();
    void needleAngles();
    void dialRadiiAndLabels();
    void thermometerColumn_data();
    void thermometerColumn();
    void aSecondReadingLeavesNoNeedleBehind();
    void gaugesTellTheReadingShown_data();
    void gaugesTellTheReadingShown();
    void drawingsStandWhereTheReadingPutsThem();
};

// The voltage dial runs from 180° at 0 V to 0° at 15 V, 12° per volt, so 7.4 V gives 180 - 88.8 =
// 91.2. The position dial runs from 225° to -45° over 0 to 100, 2.7° per unit, so 50 gives 225 -
// 135 = 90. Values past the top are held at the end angle. Row names give raw positions and the
// dial takes them divided by ten.
void TestGauges::needleAngles_data()
{
    QTest::addColumn<bool>("position");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("degrees");
    QTest::newRow("0 V points left") << false << 0.0 << 180.0;
    QTest::newRow("7.4 V") << false << 7.4 << 91.2;
    QTest::newRow("15 V points right") << false << 15.0 << 0.0;
    QTest::newRow("16 V stays at the end") << false << 16.0 << 0.0;
    QTest::newRow("position 0 down-left") << true << 0.0 << 225.0;
    QTest::newRow("position 500 up") << true << 50.0 << 90.0;
    QTest::newRow("position 1000 down-right") << true << 100.0 << -45.0;
    QTest::newRow("position 65535 stays at the end") << true << 6553.0 << -45.0;
}

void TestGauges::needleAngles()
{
    QFETCH(bool, position);
    QFETCH(double, value);
    QFETCH(double, degrees);
    const Dial &dial = position ? positionDial() : voltageDial();
    // Compared with a tolerance because values such as 7.4 times 12 are not exact in binary
    // floating point.
    QVERIFY(qAbs(dial.needleDegrees(value) - degrees) < 1e-9);
}

// For a 200-pixel dial the expected outer radius is 84 and the tick radius is 63; the label at 90°
// sits 51 above the centre (100, 100).
void TestGauges::dialRadiiAndLabels()
{
    const Dial &voltage = voltageDial();
    QCOMPARE(voltage.outerRadius(200), 84.0);
    QCOMPARE(voltage.tickRadius(200), 63.0);
    const QPointF top = voltage.labelAnchor(QSizeF(200, 200), 90);
    QVERIFY(qAbs(top.x() - 100) < 1e-9 && qAbs(top.y() - 151) < 1e-9); // radius 51, y up
    QList<int> voltageLabels;
    for (int tick = 0; tick < voltage.scaleNumber; ++tick)
        if (voltage.hasLabel(tick))
            voltageLabels.append(voltage.labelValue(tick));
    // Labels fall on every third volt.
    QCOMPARE(voltageLabels, (QList<int>{0, 3, 6, 9, 12, 15}));
    const Dial &position = positionDial();
    // 270° of sweep over 100 dial units, matching the position rows in needleAngles.
    QCOMPARE(position.perAngle(), 2.7);
    QList<int> positionLabels;
    for (int tick = 0; tick < position.scaleNumber; ++tick)
        if (position.hasLabel(tick))
            positionLabels.append(position.labelValue(tick));
    // Labels are given in raw positions, while the needle takes tenths.
    QCOMPARE(positionLabels, (QList<int>{0, 500, 1000}));
}

// The column rows fit about 3.6215 per unit: 42 gives 152.1 and 95 gives 344.04. Growth stops at
// the height for 110 (100 °C), so 265 gives 398.36. The join is 6 when the column is empty and 16
// otherwise.
void TestGauges::thermometerColumn_data()
{
    QTest::addColumn<double>("value"); // temperature + 10
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("join");
    QTest::newRow("-10 °C: empty") << 0.0 << 0.0 << 6.0;
    QTest::newRow("32 °C") << 42.0 << 152.1 << 16.0;
    QTest::newRow("85 °C") << 95.0 << 344.04 << 16.0;
    QTest::newRow("255 °C: the scale's top") << 265.0 << 398.36 << 16.0;
}

void TestGauges::thermometerColumn()
{
    QFETCH(double, value);
    QFETCH(double, column);
    QFETCH(double, join);
    QVERIFY(qAbs(columnHeight(value, 1) - column) < 0.01);
    QCOMPARE(joinHeight(value, 1), join);
    // Within the picture, whatever the reading.
    QVERIFY(kColumnBottom + columnHeight(value, 1) <
            KvDashBoardTemperatureView::kPictureSize.height());
}

// Drawn again after a second reading, the dial shows the new needle only.
void TestGauges::aSecondReadingLeavesNoNeedleBehind()
{
    KvDashBoardView dial;
    dial.resize(200, 200);
    const QColor colour = voltageDial().colour;
    // Allows 40 per channel and needs alpha above 128, so antialiased needle edges and the dial
    // face behind do not count as needle.
    const auto coloured = [&colour](const QImage &image, QPoint at) {
        const QColor pixel = image.pixelColor(at);
        return qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40 &&
               qAbs(pixel.blue() - colour.blue()) < 40 && pixel.alpha() > 128;
    };
    // The dial's centre is (100, 100); 35 pixels out stays inside the tick radius of 63, where
    // only the needle is drawn.
    const QPoint right(100 + 35, 100); // on the 15 V needle, inside the ticks
    const QPoint left(100 - 35, 100);  // on the 0 V needle

    dial.showValue(15, QStringLiteral("15.0V"));
    const QImage first = dial.grab().toImage();
    QVERIFY(coloured(first, right));
    QVERIFY(!coloured(first, left));

    // The old right-pointing needle must be gone, so the widget has to repaint the whole face, not
    // draw over the old picture.
    dial.showValue(0, QStringLiteral("0.0V"));
    const QImage second = dial.grab().toImage();
    QVERIFY(coloured(second, left));
    QVERIFY(!coloured(second, right));
}

// Ranges are in display units: 0 to 1000 for position, not the dial's 0 to 100, and -10 to 100 ℃
// for temperature, not the column's offset values.
void TestGauges::gaugesTellTheReadingShown_data()
{
    QTest::addColumn<QString>("gauge");
    QTest::addColumn<double>("reading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::newRow("voltage") << "voltage" << 7.4 << "7.4V" << 0.0 << 15.0;
    QTest::newRow("position 500") << "position" << 500.0 << "500" << 0.0 << 1000.0;
    QTest::newRow("position 654") << "position" << 654.0 << "654" << 0.0 << 1000.0;
    QTest::newRow("33 ℃") << "temperature" << 33.0 << "33℃" << -10.0 << 100.0;
    QTest::newRow("-10 ℃") << "temperature" << -10.0 << "-10℃" << -10.0 << 100.0;
}

// Assistive tools hear the reading the screen shows, in its own unit and
// range, not where the needle or the column stands on its drawing.
void TestGauges::gaugesTellTheReadingShown()
{
    QFETCH(QString, gauge);
    QFETCH(double, reading);
    QFETCH(QString, text);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    std::unique_ptr<KvGauge> shown;
    // Any name other than the first two builds a thermometer; the data uses exactly three names.
    if (gauge == QStringLiteral("voltage"))
        shown = std::make_unique<KvDashBoardView>();
    else if (gauge == QStringLiteral("position"))
        shown = std::make_unique<KvDashBoardPostionView>();
    else
        shown = std::make_unique<KvDashBoardTemperatureView>();
    shown->setAccessibleName(QStringLiteral("Current reading"));
    shown->showValue(reading, text);

    // May return null when a widget offers no accessible interface, so the pointer and its value
    // interface are checked before use.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(shown.get());
    QVERIFY(accessible && accessible->valueInterface());
    QCOMPARE(accessible->role(), QAccessible::Indicator);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Current reading"));
    QCOMPARE(accessible->text(QAccessible::Value), text);
    QCOMPARE(accessible->valueInterface()->currentValue().toDouble(), reading);
    QCOMPARE(accessible->valueInterface()->minimumValue().toDouble(), lowest);
    QCOMPARE(accessible->valueInterface()->maximumValue().toDouble(), highest);
}

// The drawings keep their own scales: the position dial counts whole tenths.
void TestGauges::drawingsStandWhereTheReadingPutsThem()
{
    // 659 gives 65, not 65.9, so the needle stands at 225 - 65 × 2.7 = 49.5°.
    KvDashBoardPostionView position;
    position.showValue(500, QStringLiteral("500"));
    QVERIFY(qAbs(position.needleDegrees() - 90) < 1e-9);
    position.showValue(659, QStringLiteral("659"));
    QVERIFY(qAbs(position.needleDegrees() - positionDial().needleDegrees(65)) < 1e-9);
    KvDashBoardView voltage;
    voltage.showValue(7.4, QStringLiteral("7.4V"));
    QVERIFY(qAbs(voltage.needleDegrees() - 91.2) < 1e-9);

    // -10 ℃ leaves the column empty: only the bulb's join is drawn red.
    KvDashBoardTemperatureView thermometer;
    // 31050 / 139 truncates to 223, about the 139 x 621 picture's aspect.
    thermometer.resize(50, 50 * 621 / 139);
    thermometer.showValue(-10, QStringLiteral("-10℃"));
    const QImage cold = thermometer.grab().toImage();
    thermometer.showValue(85, QStringLiteral("85℃"));
    const QImage hot = thermometer.grab().toImage();
    const double s = thermometer.scale();
    // The point is centred across the column and 150 picture units above its bottom; picture y
    // counts upward, so it is subtracted from the widget's height. At 85 ℃ the column is about 344
    // tall and covers it, and at -10 ℃ it is 0.
    const QPoint inColumn(int((kColumnLeft + kColumnWidth / 2) * s),
                          int(thermometer.height() - (kColumnBottom + 150) * s));
    QVERIFY(hot.pixelColor(inColumn) == KvDashBoardTemperatureView::kColumnColour);
    QVERIFY(cold.pixelColor(inColumn) != KvDashBoardTemperatureView::kColumnColour);
}

QTEST_MAIN(TestGauges)
#include "tst_gauges.moc"
