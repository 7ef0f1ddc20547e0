#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Calls back once, when a top-level widget's first frame is on screen: the
// window system has exposed its window and the widgets have painted into it.
// show() returning is earlier than that: a window is mapped, exposed and
// painted later, on the event loop.
class FirstFrameWatch : public QObject
{
    Q_OBJECT
public:
    // Watch before window is shown; shown runs on the event loop after the
    // frame was painted.
    FirstFrameWatch(QWidget *window, std::function<void()> shown, QObject *parent = nullptr);
    ~FirstFrameWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> window;
    std::function<void()> shown;
    bool exposed = false;
};
