#pragma once

#include <QWidget>

class KvLanguageBox;
class QLabel;

// What the three screens share in the shell: the language box and the
// set-up after the view is built (the consoles finish theirs a moment later,
// on the event loop). The screens' own panels are laid out by each screen.
class KvScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultDeferredSetUpMs = 500;
    static void setDeferredSetUpMs(int ms);

    KvLanguageBox *languageBox() const { return boxLanguage; }

protected:
    // titleKey names the screen (the tab's key); deferred: the consoles set
    // up 0.5 s after their view is built, the tool at once. A screen that
    // lays out its own panels places the language box itself; the others
    // show it at the top right over a placeholder with the screen's name.
    enum class Panels
    {
        Placeholder,
        Own,
    };
    KvScreen(const QString &titleKey, bool deferred, QWidget *parent,
             Panels panels = Panels::Placeholder);

    // The set-up that follows building the view; the base applies the stored language.
    virtual void finishSetUp();
    // Dragging a screen's empty background moves the window, as the top bar's does.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showPlaceholder();
    void applyTexts();

    QString titleKey;
    KvLanguageBox *boxLanguage;
    QLabel *placeholder = nullptr;
};
