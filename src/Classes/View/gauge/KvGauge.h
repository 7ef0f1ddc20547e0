#pragma once

#include <QString>
#include <QWidget>

// A gauge of the servo tool: it shows one reading (a voltage, a position, a
// temperature), and tells assistive tools its name, the reading as a number
// in its own unit and as the text the screen shows beside it. Where the
// needle or column stands is the gauge's own business: its drawing scale
// is never what is read out.
class KvGauge : public QWidget
{
    Q_OBJECT
public:
    explicit KvGauge(QWidget *parent = nullptr);

    // The reading, in the unit the screen shows it in.
    double reading() const { return shown; }
    virtual double lowestReading() const = 0;
    virtual double highestReading() const = 0;
    const QString &valueText() const { return text; }

    // The needle or column moves to the reading at once; text is what is read out.
    void showValue(double reading, const QString &valueText);

protected:
    // Where the drawing stands for a reading, in the drawing's own scale.
    virtual double drawnValue(double reading) const = 0;
    double drawnNow() const { return drawnValue(shown); }

private:
    double shown = 0;
    QString text;
};
