#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace KvTools {

// Runs work once the event loop is back, so that a question or message it
// opens does not open inside the input handler or accessibility call that
// asked for it (a modal loop there swallows the release of a press and
// keeps an assistive client waiting). Dropped when context is gone.
template <typename Work> void afterInput(QObject *context, Work &&work)
{
    QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}

} // namespace KvTools
