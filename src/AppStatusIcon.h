#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

class QAction;
class QMenu;

// The icon in the desktop's status area while the window is closed: it
// shows that Calyxor still runs, and brings the window back or quits.
class AppStatusIcon : public QObject
{
    Q_OBJECT
public:
    explicit AppStatusIcon(QObject *parent = nullptr);
    ~AppStatusIcon() override;

    void show();
    void hide();
    bool isShown() const { return icon.isVisible(); }

    // The icon's menu: "Open", then "Quit".
    QMenu *menu() const { return contextMenu.get(); }
    QAction *openAction() const { return open; }
    QAction *quitAction() const { return quit; }
    // The desktop's report of a click on the icon.
    void activate(QSystemTrayIcon::ActivationReason reason);

Q_SIGNALS:
    void openRequested();
    void quitRequested();

private:
    void showTexts();

    // A context menu has no parent widget to own it: the icon does not take it.
    std::unique_ptr<QMenu> contextMenu;
    QAction *open = nullptr;
    QAction *quit = nullptr;
    QSystemTrayIcon icon;
};
