/*
 * Declares the serial link panel, a console panel that also implements SerialPanelView so its
 * SerialLinkController can push link state into it. It keeps references to the console logic and
 * console view given to the constructor, which must outlive it, and pointers to the controller and
 * widgets it builds.
 */
#pragma once

#include "Classes/Logic/board/SerialPanelView.h"
#include "KvConsolePanel.h"

class KvConsoleLogic;
class KvConsoleView;
class QComboBox;
class QPushButton;
class SerialLinkController;

// The serial link of the normal console: its state image, the open button,
// the port and the baud rate. It owns the link's controller, which drives it.
class KvSerialPanel : public KvConsolePanel, public SerialPanelView
{
    Q_OBJECT
public:
    // width sets how wide the combo boxes are: they reach from the caption column to kColumnInset
    // short of it.
    KvSerialPanel(KvCommandControls &commands, KvConsoleLogic &logic, KvConsoleView &console,
                  int width, QWidget *parent);

    SerialLinkController *serialLink() const { return serial; }
    QComboBox *comBox() const { return boxCOM; }
    QComboBox *bpsBox() const { return boxBps; }

    // SerialPanelView
    void setButtonWirelessTitle(const QString &titleKey) override;
    void setButtonWirelessEnabled(bool enabled) override;
    void setImageWirelessState(const QString &imageName) override;
    void setBoxCOMEntries(const QStringList &portNames, int selectedIndex) override;
    void setBoxCOMEnabled(bool enabled) override;
    void setBoxBpsEntries(const QList<qint32> &baudRates, int selectedIndex) override;
    void setBoxBpsEnabled(bool enabled) override;
    void showRunStateCaption() override;
    void enterIdleRunState() override;

protected:
    void applyTexts() override;

private:
    KvConsoleLogic &logic;
    KvConsoleView &console;
    SerialLinkController *serial = nullptr;
    QLabel *imageWirelessState = nullptr;
    QPushButton *buttonWireless = nullptr;
    QComboBox *boxCOM = nullptr;
    QComboBox *boxBps = nullptr;
};
