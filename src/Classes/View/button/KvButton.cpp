#include "KvButton.h"

#include "Classes/View/KvTag.h"
#include "KvHoverBehaviour.h"

KvButton::KvButton(const QString &titleKey, int tag, QWidget *parent)
    : QPushButton(parent), behaviour(KvHoverBehaviour::install(this))
{
    KvTag::set(this, tag);
    // A momentary button: Return in a dialog must not press it.
    setAutoDefault(false);
    behaviour->setTitleKey(titleKey);
}
