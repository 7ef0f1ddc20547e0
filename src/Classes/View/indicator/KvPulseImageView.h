#pragma once

#include <QPropertyAnimation>
#include <QString>
#include <QWidget>

// A picture that can pulse: it grows about its centre to 1.2 times its size
// and back, a second each way, to draw the eye to a change (the link
// indicator). The widget leaves room around the picture for the pulse.
class KvPulseImageView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
public:
    static constexpr qreal kPulseScale = 1.2;
    static constexpr int kPulseHalfMs = 1000;

    // imageFrame: where the picture sits at scale 1, in the parent.
    KvPulseImageView(const QRect &imageFrame, QWidget *parent = nullptr);

    const QString &imageName() const { return image; }
    void setImageName(const QString &name);
    void setImageFrame(const QRect &imageFrame);

    qreal scale() const { return currentScale; }
    void setScale(qreal scale);
    // Plays the pulse once; a pulse under way starts again.
    void pulse();
    bool isPulsing() const { return animation.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString image;
    QSize imageSize;
    qreal currentScale = 1.0;
    QPropertyAnimation animation;
};
