#pragma once

#include <QObject>
#include <QVariant>

// The integer tag a control carries: the screens' dispatchers act on it.
namespace KvTag {

inline void set(QObject *control, int tag) { control->setProperty("kvTag", tag); }
inline int of(const QObject *control) { return control->property("kvTag").toInt(); }

} // namespace KvTag
