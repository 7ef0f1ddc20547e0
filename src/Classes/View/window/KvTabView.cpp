#include "KvTabView.h"

KvTabView::KvTabView(QWidget *parent) : QStackedWidget(parent)
{
    // Built before anything paints, so a stand-in is never seen.
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        if (!replacing)
            page(index);
    });
}

int KvTabView::addTab(QWidget *page, const QString &label)
{
    labels.insert(page, label);
    return addWidget(page);
}

int KvTabView::addDeferredTab(Builder build, const QSize &minimumSize, const QString &label)
{
    auto *standIn = new QWidget(this);
    standIn->setMinimumSize(minimumSize);
    builders.insert(standIn, std::move(build));
    return addTab(standIn, label);
}

void KvTabView::setTabText(int index, const QString &label)
{
    if (const QWidget *page = widget(index))
        labels.insert(page, label);
}

QString KvTabView::tabText(int index) const
{
    return labels.value(widget(index));
}

QWidget *KvTabView::page(int index)
{
    QWidget *shown = widget(index);
    const Builder build = builders.take(shown);
    if (!build)
        return shown;
    QWidget *built = build();
    replacePage(index, built);
    return built;
}

void KvTabView::replacePage(int index, QWidget *page)
{
    QWidget *standIn = widget(index);
    const bool current = currentIndex() == index;
    replacing = true;
    labels.insert(page, labels.take(standIn));
    insertWidget(index, page);
    // The screen takes over before the stand-in goes: removing the current
    // page would show another screen for a moment.
    if (current)
        setCurrentIndex(index);
    removeWidget(standIn);
    replacing = false;
    // It may be the widget whose switch is being announced right now.
    standIn->hide();
    standIn->deleteLater();
}
