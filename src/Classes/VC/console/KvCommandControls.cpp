#include "KvCommandControls.h"

#include "Classes/Logic/KvConsoleLogic.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QPushButton>
#include <QSignalBlocker>

KvCommandControls::KvCommandControls(KvConsoleLogic &logic, QObject *parent)
    : QObject(parent), logic(logic)
{
}

QPushButton *KvCommandControls::button(const QString &titleKey, int tag, QWidget *panel)
{
    QPushButton *control = KvViewInit::buttonWithTitle(titleKey, tag, panel);
    connect(control, &QAbstractButton::clicked, this, [this, control] { buttonClick(control); });
    controls.append(control);
    return control;
}

KvImageTitleButton *KvCommandControls::imageButton(const QRect &frame, const QString &titleKey,
                                                   const QString &image, int tag, QWidget *panel)
{
    auto *control = new KvImageTitleButton(frame, titleKey, image, tag, panel);
    connect(control, &QAbstractButton::clicked, this, [this, control] { buttonClick(control); });
    controls.append(control);
    return control;
}

KvSwitch *KvCommandControls::toggle(int tag, QWidget *panel)
{
    auto *control = new KvSwitch(panel);
    KvTag::set(control, tag);
    connect(control, &QAbstractButton::toggled, this,
            [this, control, tag](bool on) { switchToggled(control, tag, on); });
    controls.append(control);
    return control;
}

void KvCommandControls::buttonClick(QAbstractButton *sender)
{
    logic.buttonClick(KvTag::of(sender), sender->isChecked());
}

void KvCommandControls::switchToggled(QAbstractButton *control, int tag, bool on)
{
    if (logic.buttonClick(tag, on))
        return;
    const QSignalBlocker quiet(control);
    control->setChecked(!on);
}

QAbstractButton *KvCommandControls::controlWithTag(int tag) const
{
    for (QAbstractButton *control : controls) {
        if (KvTag::of(control) == tag)
            return control;
    }
    return nullptr;
}
