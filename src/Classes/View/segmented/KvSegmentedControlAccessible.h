#pragma once

#include <QAccessibleWidget>
#include <QHash>

class KvSegmentedControl;

// What assistive tools see of a segmented control: a tab list whose tabs are
// the segments, each with its localized title and selected state.
class KvSegmentedControlAccessible : public QAccessibleWidget
{
public:
    explicit KvSegmentedControlAccessible(KvSegmentedControl *control);
    ~KvSegmentedControlAccessible() override;

    // Makes Qt ask us for every KvSegmentedControl (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    KvSegmentedControl *control() const;

private:
    mutable QHash<int, QAccessible::Id> segments;
};
