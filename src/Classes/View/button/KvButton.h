#pragma once

#include <QPushButton>

class KvHoverBehaviour;

// A plain push button in the toolkit's own look, titled with the localized
// text of a key (again after each language change) and carrying a tag.
class KvButton : public QPushButton
{
    Q_OBJECT
public:
    KvButton(const QString &titleKey, int tag, QWidget *parent = nullptr);
    // The same, with its clicks going to action on target.
    template <typename Target, typename Action>
    KvButton(const QString &titleKey, const Target *target, Action action, int tag,
             QWidget *parent = nullptr)
        : KvButton(titleKey, tag, parent)
    {
        connect(this, &QAbstractButton::clicked, target, action);
    }

    KvHoverBehaviour *hover() const { return behaviour; }

private:
    KvHoverBehaviour *behaviour;
};
