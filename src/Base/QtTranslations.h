#pragma once

#include <QString>

// Qt's own texts (the file panels' "Look in" and "File name", standard
// buttons, edit menus) in the language the user chose for Calyxor, from the
// tables the system's Qt ships. Main thread only.
namespace QtTranslations {

// The table's name for a language code ("qtbase_zh_CN" for "zh-Hans");
// empty for English, which needs none.
QString tableFor(const QString &code);

// Installs the table of the chosen language in place of the one installed
// before; nothing when it is installed already. False when the chosen
// language needs a table that cannot be loaded (Qt's texts stay English).
bool follow();

} // namespace QtTranslations
