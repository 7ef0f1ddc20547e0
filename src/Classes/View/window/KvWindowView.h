#pragma once

#include <QWidget>

// The main window's content: a light grey rounded rectangle, which is the
// whole visible shape of the frameless window. Dragging its background
// moves the window while it is not zoomed.
class KvWindowView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 8;
    static inline const QColor kBackground{232, 232, 232};

    explicit KvWindowView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
