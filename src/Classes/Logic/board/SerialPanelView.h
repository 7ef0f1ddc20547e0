#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the serial link's logic needs from the console's screen: the serial
// panel's controls and two calls into the console's run state. Texts are
// localization keys; images are resource names.
class SerialPanelView
{
public:
    virtual ~SerialPanelView() = default;

    // The open button (buttonWireless).
    virtual void setButtonWirelessTitle(const QString &titleKey) = 0;
    virtual void setButtonWirelessEnabled(bool enabled) = 0;
    // The link state image (imageWirelessState): "connect" or "disconnect".
    virtual void setImageWirelessState(const QString &imageName) = 0;
    // The port box (boxCOM); selectedIndex -1 leaves it without a selection.
    virtual void setBoxCOMEntries(const QStringList &portNames, int selectedIndex) = 0;
    virtual void setBoxCOMEnabled(bool enabled) = 0;
    // The baud-rate box (boxBps).
    virtual void setBoxBpsEntries(const QList<qint32> &baudRates, int selectedIndex) = 0;
    virtual void setBoxBpsEnabled(bool enabled) = 0;

    // The run button shows the run state ("stop_running" while an online
    // run is in progress, "run_online" otherwise).
    virtual void showRunStateCaption() = 0;
    // Loop off and the run stopped.
    virtual void enterIdleRunState() = 0;
};
