#pragma once

#include "Classes/Model/KvRavikSliderModel.h"

#include <QList>
#include <QString>
#include <QWidget>

class KvRavikSliderView;
class KvSliderTextFieldViewDelegate;
class QLabel;

// The robot servo map: the robot's picture with its 16 servo controls laid
// over it from the position list (servos 9 to 16 mirroring 1 to 8), and a
// legend of the direction letters while the language is English. The
// picture shows whether the board is connected.
class KvRavikPanView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kConnectedImage = QStringLiteral("rv-connect");
    static inline const QString kDisconnectedImage = QStringLiteral("rv-disconnect");
    static inline const QString kLegend =
        QStringLiteral("I--->Inward\nO--->Outward\nB--->Backward\nF--->Forward");

    explicit KvRavikPanView(KvSliderTextFieldViewDelegate *delegate, QWidget *parent = nullptr);

    // The controls in servo order: position i - 1 holds servo i.
    const QList<KvRavikSliderView *> &sliders() const { return controls; }
    QLabel *textTip() const { return legend; }
    const QString &imageName() const { return image; }
    // The picture: "rv-connect" or "rv-disconnect".
    void showConnected(bool connected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();
    // Shown only while the stored language is English: the letters are English.
    void changeLanguage();

    QList<KvRavikSliderModel> array;
    QList<KvRavikSliderView *> controls;
    QLabel *legend = nullptr;
    QString image = kDisconnectedImage;
};
