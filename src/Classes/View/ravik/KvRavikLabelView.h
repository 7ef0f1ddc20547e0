#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A direction label of a robot servo control: a white-bordered capsule on
// the control's orange with the localized text of its key in white, again
// after each language change.
class KvRavikLabelView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBorderWidth = 2;
    static constexpr int kFontSize = 11;
    static inline const QColor kTextColor{255, 255, 255};

    KvRavikLabelView(const QString &titleKey, QWidget *parent = nullptr);

    const QString &title() const { return titleKey; }
    // The localized text drawn now.
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString titleKey;
};
