/*
 * Binds a key to each of six command tags, a QShortcut on the screen that clicks the tag's button,
 * and writes each button's tool tip to name its key. The constructor looks up every button through
 * the callback, skips tags without one, and keeps the button and shortcut pairs. applyToolTips
 * uses these pairs again after each language change. A key press does nothing while
 * textFieldHasFocus reports a widget that takes typed text.
 */
#include "KvConsoleShortcuts.h"

#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/button/KvKeyTip.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include <iterator>

namespace {

// This order is both the order boundTags returns and the order the bindings are made.
constexpr int kBoundTags[] = {KvTags::kTagAddAction,    KvTags::kTagInsertAction,
                              KvTags::kTagUpdateAction, KvTags::kTagDeleteAction,
                              KvTags::kTagRunOnline,    KvTags::kTagSaveAction};

} // namespace

QList<int> KvConsoleShortcuts::boundTags()
{
    return {std::begin(kBoundTags), std::end(kBoundTags)};
}

QKeySequence KvConsoleShortcuts::keyOf(int tag)
{
    switch (tag) {
    case KvTags::kTagAddAction:
        return QKeySequence(Qt::CTRL | Qt::Key_Return);
    case KvTags::kTagInsertAction:
        return QKeySequence(Qt::Key_Insert);
    case KvTags::kTagUpdateAction:
        return QKeySequence(Qt::CTRL | Qt::Key_U);
    case KvTags::kTagDeleteAction:
        return QKeySequence(Qt::Key_Delete);
    case KvTags::kTagRunOnline:
        return QKeySequence(Qt::Key_F5);
    case KvTags::kTagSaveAction:
        return QKeySequence(QKeySequence::Save);
    default:
        return {};
    }
}

bool KvConsoleShortcuts::textFieldHasFocus()
{
    const QWidget *focused = QApplication::focusWidget();
    // A combo box counts only when it is editable, so the keys still work over a plain drop-down.
    if (const auto *box = qobject_cast<const QComboBox *>(focused))
        return box->isEditable();
    return qobject_cast<const QLineEdit *>(focused) || qobject_cast<const QTextEdit *>(focused)
           || qobject_cast<const QPlainTextEdit *>(focused)
           || qobject_cast<const QAbstractSpinBox *>(focused);
}

KvConsoleShortcuts::KvConsoleShortcuts(
    QWidget *screen, const std::function<QAbstractButton *(int tag)> &buttonWithTag)
    : QObject(screen)
{
    for (const int tag : kBoundTags) {
        QAbstractButton *button = buttonWithTag(tag);
        if (!button)
            continue;
        auto *shortcut = new QShortcut(keyOf(tag), screen);
        // The key fires only while the focus is inside this screen, so each console screen keeps
        // its own copy of the same keys.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, [button] {
            // Focus and enabled state are checked at each key press, not at binding time, so the
            // key follows the button's present state.
            if (!textFieldHasFocus() && button->isEnabled())
                button->click();
        });
        bindings.append({button, shortcut});
    }
    applyToolTips();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyToolTips(); });
}

// After the buttons' own texts followed a language change.
void KvConsoleShortcuts::applyToolTips()
{
    for (const Binding &binding : std::as_const(bindings)) {
        QString name = binding.button->text();
        // A button that shows only an image has no text; its accessible name then names it in the
        // tip.
        if (name.isEmpty())
            name = binding.button->accessibleName();
        binding.button->setToolTip(KvKeyTip::text(name, binding.shortcut->key()));
    }
}
