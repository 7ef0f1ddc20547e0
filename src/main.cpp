#include "Api/usbHid.h"
#include "Classes/View/tips/ModeWindowPresenter.h"
#include "Tools/KvToolsDialogs.h"
#include "VirtualHidBackend.h"
#include "VirtualSerialPort.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Calyxor"));
    QApplication::setApplicationName(QStringLiteral("Calyxor"));
    QApplication::setApplicationVersion(QStringLiteral(CALYXOR_VERSION));

    ModeWindowPresenter presenter;
    KvTools::setMessagePresenter(&presenter);

    // The virtual board is reached both ways, as a real one is: as a USB
    // device and behind a serial port.
    std::unique_ptr<VirtualSerialPort> virtualSerialPort;
    if (std::unique_ptr<VirtualHidBackend> virtualBoard = VirtualHidBackend::fromEnvironment()) {
        virtualSerialPort = VirtualSerialPort::fromEnvironment(virtualBoard->sharedBoard());
        usbHid::useBackend(std::move(virtualBoard));
    }
    usbHid::sharedManager();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Calyxor"));
    window.setCentralWidget(new QLabel(QStringLiteral("Calyxor"), &window));
    window.resize(1260, 800);
    window.show();
    return QApplication::exec();
}
