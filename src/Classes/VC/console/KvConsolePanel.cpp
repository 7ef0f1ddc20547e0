#include "KvConsolePanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QLabel>

namespace {

constexpr int kCaptionFontSize = 13;

} // namespace

KvConsolePanel::KvConsolePanel(KvCommandControls &commands, int type, QWidget *parent)
    : KvBackGroundView(type, parent), commands(commands)
{
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

QLabel *KvConsolePanel::caption(const QString &titleKey)
{
    QLabel *label = KvViewInit::labelWithString(QString(), this);
    captions.append({label, titleKey});
    return label;
}

void KvConsolePanel::applyTexts()
{
    for (const auto &[label, key] : std::as_const(captions)) {
        label->setText(KvLocalized(key));
        label->setFont(
            KvViewInit::systemFontFitting(label->text(), kCaptionFontSize, label->width()));
    }
}
