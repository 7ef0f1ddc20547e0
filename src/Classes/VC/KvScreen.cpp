/*
 * Base widget for the shell's screens. It owns the language box and, unless the screen lays out
 * its own panels, places it at the top right of a grid over a centred grey placeholder showing the
 * screen's name. Language-change notifications re-run applyTexts. finishSetUp is scheduled on the
 * event loop rather than called directly, so a derived screen's override runs once that screen is
 * fully built.
 */
#include "KvScreen.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/language/KvLanguageBox.h"
#include "Classes/View/window/KvWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Read when each screen is constructed, so setDeferredSetUpMs only affects screens built after it
// is called.
int deferredSetUpMs = KvScreen::kDefaultDeferredSetUpMs;

constexpr int kMargin = 12;

} // namespace

void KvScreen::setDeferredSetUpMs(int ms) { deferredSetUpMs = ms; }

KvScreen::KvScreen(const QString &key, bool deferred, QWidget *parent, Panels panels)
    : QWidget(parent), titleKey(key), boxLanguage(new KvLanguageBox(this, this))
{
    if (panels == Panels::Placeholder)
        showPlaceholder();
    // Called after the placeholder exists, so the label gets its first text.
    applyTexts();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
    // A virtual call from the base constructor would reach only the base version. The timer runs
    // finishSetUp after construction has finished, and using this as the context drops the call if
    // the screen is destroyed first.
    if (deferred)
        QTimer::singleShot(deferredSetUpMs, this, [this] { finishSetUp(); });
    else
        QTimer::singleShot(0, this, [this] { finishSetUp(); });
}

void KvScreen::showPlaceholder()
{
    placeholder = new QLabel(this);
    // Installs a grid on the screen itself; a derived screen can fetch it through layout() and add
    // widgets to column 0 of the top row.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(boxLanguage, 0, 1, Qt::AlignRight | Qt::AlignTop);
    // The placeholder spans both columns of row 1. Giving that row all the stretch keeps the
    // language box pinned at the top.
    layout->addWidget(placeholder, 1, 0, 1, 2, Qt::AlignCenter);
    layout->setRowStretch(1, 1);
    placeholder->setStyleSheet(QStringLiteral("color: rgb(150, 150, 150);"));
    QFont font = placeholder->font();
    font.setPixelSize(28);
    placeholder->setFont(font);
}

void KvScreen::finishSetUp() { boxLanguage->applyStoredChoice(); }

void KvScreen::applyTexts()
{
    if (placeholder)
        placeholder->setText(KvLocalized(titleKey));
    setAccessibleName(KvLocalized(titleKey));
}

void KvScreen::mousePressEvent(QMouseEvent *event)
{
    // Only a left press inside a KvWindow starts a move; the base handler still runs in every
    // case.
    if (event->button() == Qt::LeftButton)
        if (auto *main = qobject_cast<KvWindow *>(window()))
            main->startMoveByBackground();
    QWidget::mousePressEvent(event);
}
