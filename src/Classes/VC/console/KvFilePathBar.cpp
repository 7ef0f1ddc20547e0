/*
 * Lays out the yellow path bar: a path label on the left, a centred save reminder across the whole
 * bar, and a timed notice on the right. setFilePathText keeps the full escaped path and puts it in
 * the tooltip and accessible name. showFilePath fits it to the label's current width, and each
 * resize calls it again. showNotice shows text, restarts a single-shot timer that hides it, and
 * raises an accessibility alert. Localised text is set in applyTexts so that a language change can
 * refresh it.
 */
#include "KvFilePathBar.h"

#include "Base/BundleEx.h"
#include "Base/OutsideText.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/text/UILabel.h"

#include <QAccessible>
#include <QTimer>

namespace {

const QColor kPathText{16, 16, 16};
const QColor kFilePathYellow{254, 210, 46};
constexpr int kFilePathRadius = 8;
constexpr int kPathLabelWidth = 200;
constexpr int kPathLabelHeight = 15;
constexpr int kReminderHeight = 40;
constexpr int kReminderFontSize = 30;

} // namespace

KvFilePathBar::KvFilePathBar(KvCommandControls &commands, QWidget *parent)
    : KvConsolePanel(commands, White, parent)
{
    setCornerRadius(kFilePathRadius);
    setFillColor(kFilePathYellow);
    filePathLabel = KvViewInit::labelWithString(QString(), this, KvViewInit::systemFontOfSize(12),
                                                kPathText);
    saveReminder = new UILabel(this);
    saveReminder->setAlignment(Qt::AlignCenter);
    saveReminder->setFont(KvViewInit::systemFontOfSize(kReminderFontSize));
    saveReminder->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    saveReminder->hide();
    notice = KvViewInit::labelWithString(QString(), this, KvViewInit::systemFontOfSize(12),
                                         kPathText);
    notice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    notice->setWordWrap(true);
    notice->hide();
    // The interval is set once here; each showNotice restarts the timer, so only the latest
    // notice's kNoticeMs counts.
    noticeTimer = new QTimer(this);
    noticeTimer->setSingleShot(true);
    noticeTimer->setInterval(kNoticeMs);
    // Hiding is the timer's only effect; the text stays set until the next notice replaces it.
    connect(noticeTimer, &QTimer::timeout, notice, &QLabel::hide);
    applyTexts();
}

void KvFilePathBar::showNotice(const QString &text)
{
    notice->setText(text);
    notice->setAccessibleName(text);
    notice->show();
    // Raised so the notice stays above the path label and the reminder, whose areas it overlaps.
    notice->raise();
    noticeTimer->start();
    // An Alert event makes screen readers announce the notice without moving focus to it.
    QAccessibleEvent alert(notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void KvFilePathBar::setFilePathText(const QString &path)
{
    // A file's name may hold anything: shown and read out on one line.
    filePath = OutsideText::escaped(path, OutsideText::kLongestPath);
    // The tooltip and accessible name get the full escaped path, while the label may show it
    // elided.
    filePathLabel->setToolTip(filePath);
    filePathLabel->setAccessibleName(filePath);
    showFilePath();
}

void KvFilePathBar::setSaveReminder(qsizetype actionCount, bool move)
{
    saveReminder->actionCount = actionCount;
    saveReminder->setMove(move);
}

void KvFilePathBar::applyTexts()
{
    KvConsolePanel::applyTexts();
    saveReminder->setText(KvLocalized(KV_KEY("save_file_tips")));
}

void KvFilePathBar::resizeEvent(QResizeEvent *event)
{
    KvConsolePanel::resizeEvent(event);
    filePathLabel->setGeometry(12, (height() - kPathLabelHeight) / 2,
                               qMin(kPathLabelWidth * 3, width() / 2), kPathLabelHeight);
    saveReminder->setGeometry(0, (height() - kReminderHeight) / 2, width(), kReminderHeight);
    const int noticeWidth = width() * 2 / 5;
    // The notice takes the right two fifths of the bar, 12 from its edge and 2 from its top and
    // bottom.
    notice->setGeometry(width() - noticeWidth - 12, 2, noticeWidth, height() - 4);
    // The label's width has just changed, so the path is elided again from the full stored text.
    showFilePath();
}

void KvFilePathBar::showFilePath()
{
    filePathLabel->setText(
        KvViewInit::elidedPath(filePath, filePathLabel->fontMetrics(), filePathLabel->width()));
}
