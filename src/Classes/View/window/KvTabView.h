#pragma once

#include <QHash>
#include <QSize>
#include <QStackedWidget>
#include <QString>

#include <functional>

// The main window's screens, one shown at a time, each with its tab label.
// The top bar draws the tabs the user switches with, so this view has no tab
// strip of its own: nothing hidden for Tab to stop on, nor for assistive
// tools to report (with a focused tab) beside the top bar's tabs.
//
// A screen may be built later than the window: until it is, an empty stand-in
// of the screen's minimum size holds its place (the window measures the
// same), and it is built, whole, the moment it becomes the current screen
// or is asked for through page().
class KvTabView : public QStackedWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;

    explicit KvTabView(QWidget *parent = nullptr);

    // Adds page as the last screen; returns its index.
    int addTab(QWidget *page, const QString &label);
    // Adds a screen that build makes when it is first needed; returns its index.
    int addDeferredTab(Builder build, const QSize &minimumSize, const QString &label);
    void setTabText(int index, const QString &label);
    QString tabText(int index) const;

    // The screen at index, built now if it was not yet; none for an index out of range.
    QWidget *page(int index);
    bool isBuilt(int index) const { return widget(index) && !builders.contains(widget(index)); }

private:
    void replacePage(int index, QWidget *page);

    QHash<const QWidget *, QString> labels;
    QHash<const QWidget *, Builder> builders; // by stand-in
    bool replacing = false;
};
