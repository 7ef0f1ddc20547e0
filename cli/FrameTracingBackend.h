#pragma once

#include "Api/HidBackend.h"

#include <QTextStream>

#include <memory>

// Wraps the backend of the link and prints every frame written to the board
// and every report that comes back ("< " in front), as upper-case hex.
class FrameTracingBackend : public HidBackend
{
    Q_OBJECT
public:
    FrameTracingBackend(std::unique_ptr<HidBackend> inner, QTextStream &out);

    bool start() override { return inner->start(); }
    QList<HidDevice> matchingDevices() const override { return inner->matchingDevices(); }
    void write(const QString &devicePath, const QByteArray &frame, WriteNotice notice) override;

    static QString hexText(const QByteArray &bytes);

private:
    void printReport(const QByteArray &report);

    std::unique_ptr<HidBackend> inner;
    QTextStream &out;
};
