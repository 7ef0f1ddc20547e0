/*
 * Fills the localized pattern with the name and the key sequence written in the platform's native
 * form.
 */
#include "KvKeyTip.h"

#include "Base/BundleEx.h"

namespace KvKeyTip {

QString text(const QString &name, const QKeySequence &keys)
{
    return KvLocalized(KV_KEY("tip_with_key")).arg(name, keys.toString(QKeySequence::NativeText));
}

} // namespace KvKeyTip
