/*
 * Builds the list-editing panel: two rows of paired buttons (add/delete, update/insert), then a
 * caption with the action time field at the right end. Every position is worked out once in the
 * constructor from the panel width given, with nothing redone on resize. Reading and setting the
 * time pass straight through to the field. applyTexts gives the field its localised accessible
 * name.
 */
#include "KvListEditPanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QLabel>
#include <QPushButton>

namespace {

using L = KvMainLayout;

constexpr int kCaptionFieldGap = 4;
constexpr int kTimeCaptionHeight = 16;
constexpr int kTimeFieldWidth = 60;

} // namespace

KvListEditPanel::KvListEditPanel(KvCommandControls &commands, KvConsoleLogic &logic, int width,
                                 QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    const int h = KvViewInit::captionHeight();
    // With the 230-wide right column, each button is (230 - 20 - 4) / 2 = 103 wide, and the right
    // one starts at 10 + 103 + 4 = 117.
    const int half = L::pairWidth(width);
    const int rightX = L::kColumnInset + half + L::kPairGap;
    int y = L::kPanelInset;
    commands.button(KV_KEY("add_action"), KvTags::kTagAddAction, this)
        ->setGeometry(L::kColumnInset, y, half, h);
    commands.button(KV_KEY("delete_action"), KvTags::kTagDeleteAction, this)
        ->setGeometry(rightX, y, half, h);
    y += h + L::kButtonGap;
    commands.button(KV_KEY("update_action"), KvTags::kTagUpdateAction, this)
        ->setGeometry(L::kColumnInset, y, half, h);
    commands.button(KV_KEY("Insert_action"), KvTags::kTagInsertAction, this)
        ->setGeometry(rightX, y, half, h);
    y += h + L::kButtonGap;
    // The field at the right end under Insert; the caption takes the rest of the row.
    const int fieldX = width - L::kColumnInset - kTimeFieldWidth;
    caption(KV_KEY("action_time"))
        ->setGeometry(L::kColumnInset, y + (L::kTimeFieldHeight - kTimeCaptionHeight) / 2,
                      fieldX - kCaptionFieldGap - L::kColumnInset, kTimeCaptionHeight);
    timeField = new KvActionTimeField(logic, this);
    timeField->setGeometry(fieldX, y, kTimeFieldWidth, L::kTimeFieldHeight);
    applyTexts();
}

QString KvListEditPanel::actionTimeText() const
{
    return timeField->text();
}

void KvListEditPanel::setActionTimeText(const QString &text)
{
    // Goes through showText rather than setText, so the text is shown without counting as the
    // user's edit.
    timeField->showText(text);
}

void KvListEditPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    // Set in applyTexts so the field's accessible name follows a language change along with the
    // visible caption.
    timeField->setAccessibleName(KvLocalized(KV_KEY("action_time")));
}
