#pragma once

#include <QWidget>

// The main window: no title bar and no frame of the platform's (the top bar
// takes their place), a transparent background so that only the content
// view gives it its shape, and movable by dragging its background while it
// is not zoomed.
class KvWindow : public QWidget
{
    Q_OBJECT
public:
    explicit KvWindow(QWidget *parent = nullptr);

    bool isZoomed() const { return isMaximized(); }
    // Toggles between zoomed (maximized) and normal.
    void zoom();
    void miniaturize() { showMinimized(); }

    bool isMovableByWindowBackground() const { return movableByBackground; }
    void setMovableByWindowBackground(bool movable) { movableByBackground = movable; }
    // Starts a move by the window system, when the background may move the window.
    void startMoveByBackground();

Q_SIGNALS:
    // The window changed size or zoom state.
    void windowDidResize();
    // The window system takes over to move the window by its background.
    void windowWillMove();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followShape();

    bool movableByBackground = true;
};
