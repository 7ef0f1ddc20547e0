#pragma once

#include <QKeySequence>
#include <QString>

// The tool tip of a control that has a key: its name and the key, in the
// chosen language, with the key written from the binding itself, so the
// tip can never name another key than the one that acts.
namespace KvKeyTip {

QString text(const QString &name, const QKeySequence &keys);

} // namespace KvKeyTip
