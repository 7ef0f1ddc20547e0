/*
 * Builds a QAction owned by parent, with an optional portable-text shortcut and the tag kept in
 * its data.
 */
#include "KvToolsMenu.h"

#include <QAction>
#include <QKeySequence>

#include <utility>

namespace KvTools {

QAction *menuItemWithTitle(const QString &title, std::function<void(int tag)> action,
                           const QString &keyEquivalent, int tag, QObject *parent)
{
    auto *item = new QAction(title, parent);
    if (!keyEquivalent.isEmpty())
        item->setShortcut(QKeySequence(keyEquivalent, QKeySequence::PortableText));
    item->setData(tag);
    if (action) {
        // The item is the connection's context, so the connection goes with it; action and tag are
        // captured by value.
        QObject::connect(item, &QAction::triggered, item,
                         [action = std::move(action), tag] { action(tag); });
    }
    return item;
}

} // namespace KvTools
