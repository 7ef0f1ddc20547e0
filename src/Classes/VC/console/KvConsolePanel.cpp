/*
 * Builds the pieces every console panel shares: captions whose text comes from a translation key,
 * and a total-time row made of a caption and a grey value label. Each caption is recorded with its
 * key, so applyTexts can put every caption into the present language and refit its font. The
 * constructor connects the language-change notification to applyTexts. A caption is made with an
 * empty string, so it shows words only once applyTexts has run.
 */
#include "KvConsolePanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QLabel>

namespace {

constexpr int kTotalTimeWidth = 60;
constexpr int kTotalTimeHeight = 20;
constexpr int kTotalTimeRadius = 10;
constexpr int kTotalTimeFontSize = 12;
constexpr int kTotalTimeGap = 10; // between the caption and the value

} // namespace

KvConsolePanel::KvConsolePanel(KvCommandControls &commands, int type, QWidget *parent)
    : KvBackGroundView(type, parent), commands(commands)
{
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

// Measures at kCaptionFontSize whatever font the label now has, since fitLabelFont may have shrunk
// it, and adds 2 pixels of slack.
int KvConsolePanel::naturalWidth(const QLabel *caption)
{
    return QFontMetrics(KvViewInit::systemFontOfSize(kCaptionFontSize))
               .horizontalAdvance(caption->text()) +
           2;
}

QLabel *KvConsolePanel::caption(const QString &titleKey)
{
    QLabel *label = KvViewInit::labelWithString(QString(), this);
    captions.append({label, titleKey});
    return label;
}

// Splits frame into three parts. The value takes the right 60 pixels and is vertically centred at
// 20 high, a gap of 10 comes before it, and the right-aligned caption takes the rest. Example: a
// frame at 0,0 sized 200x30 gives a caption 130 wide, and the value at x 140, y 5.
QLabel *KvConsolePanel::totalTime(const QRect &frame)
{
    QLabel *title = caption(KV_KEY("total_time"));
    title->setGeometry(frame.x(), frame.y(), frame.width() - kTotalTimeWidth - kTotalTimeGap,
                       frame.height());
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *value = new QLabel(QStringLiteral("0s"), this);
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(KvViewInit::greyValueStyle(kTotalTimeRadius));
    value->setFont(KvViewInit::systemFontOfSize(kTotalTimeFontSize));
    value->setGeometry(frame.right() + 1 - kTotalTimeWidth,
                       frame.y() + (frame.height() - kTotalTimeHeight) / 2, kTotalTimeWidth,
                       kTotalTimeHeight);
    return value;
}

void KvConsolePanel::applyTexts()
{
    // Each caption's font is fitted to the label's present width with the height left unbounded,
    // so the width must already be set when this runs.
    for (const auto &[label, key] : std::as_const(captions)) {
        label->setText(KvLocalized(key));
        KvViewInit::fitLabelFont(label, kCaptionFontSize, QSize(label->width(), QWIDGETSIZE_MAX));
    }
}
