#pragma once

#include "Base/LanguageSelection.h"

#include <QComboBox>

// A screen's language box: "简体", "繁體", "English". Picking an item switches
// the language for the whole program; a change made in any screen moves
// every box.
class KvLanguageBox : public QComboBox
{
    Q_OBJECT
public:
    // screen: the object that announces a change made in this box.
    explicit KvLanguageBox(QObject *screen, QWidget *parent = nullptr);

    // The first start's defaults and the stored choice, shown without announcing.
    void applyStoredChoice();
    const LanguageSelection &selection() const { return languageSelection; }

private:
    void showChoice();

    LanguageSelection languageSelection;
};
