/*
 * Builds the robot console's time panel: the action time caption and field with the total time
 * label on the top row, and six list commands in a three-column grid under them. The constructor
 * places everything except the caption and the field; applyTexts places those because the
 * caption's width depends on the language. The text getters and setters forward to the field and
 * the label for the list edit and file panel interfaces.
 */
#include "KvRavikTimePanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>
#include <tuple>

namespace {

constexpr int kCaptionFieldGap = 4;
constexpr int kTimeFieldWidth = 70;
constexpr int kTotalTimeWidth = 220;

} // namespace

// Ties the literal 36s in kHeight to the buttons' default height, so changing either one alone
// stops the build; the sum is 10 + 24 + 8 + 36 + 8 + 36 + 10 = 132.
static_assert(KvRavikTimePanel::kHeight ==
              KvRavikTimePanel::kInset + KvRavikTimePanel::kTopRowHeight +
                  KvRavikTimePanel::kRowGap + 2 * KvImageTitleButton::kDefaultHeight +
                  KvRavikTimePanel::kButtonGap + KvRavikTimePanel::kInset);

KvRavikTimePanel::KvRavikTimePanel(KvCommandControls &commands, KvConsoleLogic &logic, int width,
                                   QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    const int top = kInset;
    timeCaption = caption(KV_KEY("action_time"));
    timeField = new KvActionTimeField(logic, this);
    timeField->resize(kTimeFieldWidth, kTopRowHeight);
    // The total time is right-aligned on the top row: x = width - 10 - 220.
    totalTimeLabel =
        totalTime(QRect(width - kInset - kTotalTimeWidth, top, kTotalTimeWidth, kTopRowHeight));

    const std::array buttons{
        std::tuple(KV_KEY("motor_off"), QStringLiteral("hand"), int(KvTags::kTagMotorOff)),
        std::tuple(KV_KEY("read_angle"), QStringLiteral("rang"), int(KvTags::kTagReadAngle)),
        std::tuple(KV_KEY("add_action"), QStringLiteral("add"), int(KvTags::kTagAddAction)),
        std::tuple(KV_KEY("delete_action"), QStringLiteral("delete"),
                   int(KvTags::kTagDeleteAction)),
        std::tuple(KV_KEY("update_action"), QStringLiteral("reset"), int(KvTags::kTagUpdateAction)),
        std::tuple(KV_KEY("Insert_action"), QStringLiteral("insert"),
                   int(KvTags::kTagInsertAction)),
    };
    // Three equal columns share the width less insets and gaps, e.g. width 760: (760 - 20 - 16) /
    // 3 = 241.
    const int buttonWidth =
        (width - 2 * kInset - (kButtonsPerRow - 1) * kButtonGap) / kButtonsPerRow;
    const int firstRow = top + kTopRowHeight + kRowGap;
    // Buttons 0 to 2 fill the upper row and 3 to 5 the lower, in array order, which is also their
    // creation order.
    for (int i = 0; i < int(buttons.size()); ++i) {
        const auto &[key, image, tag] = buttons[i];
        const int column = i % kButtonsPerRow;
        const int row = i / kButtonsPerRow;
        commands.command(key, image, tag, this)
            ->setGeometry(kInset + column * (buttonWidth + kButtonGap),
                          firstRow + row * (commands.commandHeight() + kButtonGap), buttonWidth,
                          commands.commandHeight());
    }
    applyTexts();
}

QString KvRavikTimePanel::actionTimeText() const
{
    return timeField->text();
}

void KvRavikTimePanel::setActionTimeText(const QString &text)
{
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
    // The field follows its caption, as long as the caption's text.
    const int captionWidth = naturalWidth(timeCaption);
    timeCaption->setGeometry(kInset, kInset, captionWidth, kTopRowHeight);
    KvViewInit::fitLabelFont(timeCaption, kCaptionFontSize, timeCaption->size());
    // The field starts 4 right of the caption, on the same top line.
    timeField->move(timeCaption->geometry().right() + 1 + kCaptionFieldGap, kInset);
}
