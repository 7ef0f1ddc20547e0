/*
 * Builds a grey console panel in two rows. The top row holds a caption, the action-time field
 * beside it, and the total-time label flush with the panel's right edge. The second row holds six
 * command buttons that share the width equally. The field and the label are kept so that the
 * logic's setters can reach them. The field is written through showText, so the logic's own text
 * does not come back to it as a user's edit.
 */
#include "KvRavikTimePanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/KvTags.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/button/KvImageTitleButton.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>
#include <tuple>

namespace {

constexpr int kTimeCaptionWidth = 90;
constexpr int kTimeFieldWidth = 70;
constexpr int kTotalTimeWidth = 220;

} // namespace

// The panel's fixed height must equal inset, top row, gap, one image button and inset again, so
// changing any of these constants without the others stops the build.
static_assert(KvRavikTimePanel::kHeight ==
              KvRavikTimePanel::kInset + KvRavikTimePanel::kTopRowHeight +
                  KvRavikTimePanel::kRowGap + KvImageTitleButton::kDefaultHeight +
                  KvRavikTimePanel::kInset);

KvRavikTimePanel::KvRavikTimePanel(KvCommandControls &commands, KvConsoleLogic &logic, int width,
                                   QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    const int top = kInset;
    caption(KV_KEY("action_time"))->setGeometry(kInset, top, kTimeCaptionWidth, kTopRowHeight);
    timeField = new KvActionTimeField(logic, this);
    timeField->setGeometry(kInset + kTimeCaptionWidth, top, kTimeFieldWidth, kTopRowHeight);
    // The label's right edge sits kInset from the panel's right edge, so its x depends on the
    // width passed in and not on the field to its left.
    totalTimeLabel =
        totalTime(QRect(width - kInset - kTotalTimeWidth, top, kTotalTimeWidth, kTopRowHeight));

    const std::array buttons{
        std::tuple(KV_KEY("motor_off"), QStringLiteral("hand"), int(KvTags::kTagMotorOff)),
        std::tuple(KV_KEY("read_angle"), QStringLiteral("rang"), int(KvTags::kTagReadAngle)),
        std::tuple(KV_KEY("add_action"), QStringLiteral("add"), int(KvTags::kTagAddAction)),
        std::tuple(KV_KEY("delete_action"), QStringLiteral("delete"),
                   int(KvTags::kTagDeleteAction)),
        std::tuple(KV_KEY("update_action"), QStringLiteral("reset"),
                   int(KvTags::kTagUpdateAction)),
        std::tuple(KV_KEY("Insert_action"), QStringLiteral("insert"),
                   int(KvTags::kTagInsertAction)),
    };
    const int count = int(buttons.size());
    // The row's free width, after both insets and the five gaps between six buttons, is divided
    // evenly. Integer division drops the remainder: if 603 pixels are free, each button gets 100
    // and 3 pixels stay empty at the right.
    const int buttonWidth = (width - 2 * kInset - (count - 1) * kButtonGap) / count;
    const int y = top + kTopRowHeight + kRowGap;
    int x = kInset;
    // Each button starts one width plus one gap to the right of the previous one, in the array's
    // order.
    for (const auto &[key, image, tag] : buttons) {
        commands.command(key, image, tag, this)
            ->setGeometry(x, y, buttonWidth, commands.commandHeight());
        x += buttonWidth + kButtonGap;
    }
    // Runs after the field exists, so the field gets its accessible name in the current language.
    applyTexts();
}

QString KvRavikTimePanel::actionTimeText() const
{
    return timeField->text();
}

void KvRavikTimePanel::setActionTimeText(const QString &text)
{
    // Routed through showText so that setting the text from the logic does not fire textEdited
    // back into the logic.
    timeField->showText(text);
}

void KvRavikTimePanel::setTotalTimeText(const QString &text)
{
    totalTimeLabel->setText(text);
}

void KvRavikTimePanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    timeField->setAccessibleName(KvLocalized(KV_KEY("action_time")));
}
