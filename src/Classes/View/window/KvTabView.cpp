#include "KvTabView.h"

KvTabView::KvTabView(QWidget *parent) : QStackedWidget(parent) {}

int KvTabView::addTab(QWidget *page, const QString &label)
{
    labels.insert(page, label);
    return addWidget(page);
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
