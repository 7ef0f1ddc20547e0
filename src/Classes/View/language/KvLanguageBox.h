#pragma once

#include "Base/LanguageSelection.h"

#include <QComboBox>

// A screen's language box: "简体", "繁體", "English". Picking an item switches
// the language for the whole program; a change made in any screen moves
// every box.
//
// A language changes only by a pick in the open list: the keys and the
// wheel that step a closed combo box through its items (arrows, Page
// Up/Down, Home/End, typed letters) would switch the whole interface by
// accident, so the arrows open the list instead and the others pass on. A
// click leaves the keyboard focus where it was, with a slider the user is
// posing for instance; Tab still reaches the box.
class KvLanguageBox : public QComboBox
{
    Q_OBJECT
public:
    // screen: the object that announces a change made in this box.
    explicit KvLanguageBox(QObject *screen, QWidget *parent = nullptr);

    // The first start's defaults and the stored choice, shown without announcing.
    void applyStoredChoice();
    const LanguageSelection &selection() const { return languageSelection; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showChoice();

    LanguageSelection languageSelection;
};
