#pragma once

#include <QString>
#include <QWidget>

// A gauge of the servo tool: it shows one value from the last reading, and
// tells assistive tools its name, its value as a number and as the text the
// screen shows beside it.
class KvGauge : public QWidget
{
    Q_OBJECT
public:
    explicit KvGauge(QWidget *parent = nullptr);

    double value() const { return shown; }
    virtual double maximum() const = 0;
    const QString &valueText() const { return text; }

    // The needle or column moves to value at once; text is what is read out.
    void showValue(double value, const QString &valueText);

private:
    double shown = 0;
    QString text;
};
