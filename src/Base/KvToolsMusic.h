#pragma once

#include <QString>
#include <QtGlobal>

// The music panel's time text.
namespace KvTools {

// "current/duration" in whole seconds: each reads mm:ss, or hh:mm:ss from an
// hour on, the duration then led by the localized "total_time" text. A
// negative (unknown) time reads as zero.
QString time(qint64 currentSeconds, qint64 durationSeconds);

} // namespace KvTools
