#pragma once

#include <QHash>
#include <QStackedWidget>
#include <QString>

// The main window's screens, one shown at a time, each with its tab label.
// The top bar draws the tabs the user switches with, so this view has no tab
// strip of its own: nothing hidden for Tab to stop on, nor for assistive
// tools to report (with a focused tab) beside the top bar's tabs.
class KvTabView : public QStackedWidget
{
    Q_OBJECT
public:
    explicit KvTabView(QWidget *parent = nullptr);

    // Adds page as the last screen; returns its index.
    int addTab(QWidget *page, const QString &label);
    void setTabText(int index, const QString &label);
    QString tabText(int index) const;

private:
    QHash<const QWidget *, QString> labels;
};
