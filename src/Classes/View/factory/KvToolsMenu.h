#pragma once

#include <QString>

#include <functional>

class QAction;
class QObject;

namespace KvTools {

// A context-menu item owned by parent. keyEquivalent is a key sequence text
// such as "Ctrl+C" (empty for none); tag is kept in data() as an int and
// handed to action when the item is triggered.
QAction *menuItemWithTitle(const QString &title, std::function<void(int tag)> action,
                           const QString &keyEquivalent, int tag, QObject *parent);

} // namespace KvTools
