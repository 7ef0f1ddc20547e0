/*
 * Builds and drives the servo controls. One row view per servo is placed at its home frame on the
 * centre panel, and one checked box per servo is set in a two-column grid. Values can be set on
 * every row at once, and an action text's servo positions can be shown on the matching rows. Servo
 * IDs count from 1, while lists are indexed from 0, so servo n is at n - 1. Both builders return
 * an empty list when there is no parent.
 */
#include "KvToolsServoRows.h"

#include "Classes/Logic/console/KvTags.h"
#include "Classes/Model/KvToolsRecords.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/center/KvCenterView.h"
#include "Classes/View/checkbox/VAColorCheckbox.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"

#include <QAbstractButton>

#include <algorithm>
#include <optional>

namespace KvTools {

namespace {

const QString kPositionKind = QStringLiteral("slider");

bool isDigits(QStringView text)
{
    // Empty text is refused; only ASCII digits pass, so no sign is allowed.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The servo number of an ID text, when it names one of count rows.
std::optional<int> servoIdIn(QStringView text, qsizetype count)
{
    if (!isDigits(text))
        return std::nullopt;
    bool ok = false;
    // A long digit run that does not fit an int leaves ok false.
    const int id = text.toInt(&ok);
    // Only 1 to count names a row; with count 6, both "0" and "7" are refused.
    if (!ok || id < 1 || id > count)
        return std::nullopt;
    return id;
}

} // namespace

// The row size is the same for every servo; only the top-left corner comes from the servo's home.
QRect servoRowFrame(int servoId) { return {servoRowHome(servoId), KvSliderTextFieldView::kRowSize}; }

QRect servoCheckFrame(int index)
{
    const int line = index / 2;
    const int x =
        index % 2 == 0 ? kServoCheckLeft : kServoCheckLeft + kServoCheckWidth + kServoCheckGap;
    return {x, kServoCheckTop + kServoCheckHeight * line, kServoCheckWidth, kServoCheckHeight};
}

QList<KvSliderTextFieldView *> initSliderTextViewSuperView(KvCenterView *superView,
                                                           KvSliderTextFieldViewDelegate *delegate)
{
    QList<KvSliderTextFieldView *> rows;
    if (!superView)
        return rows; // nothing would own them
    rows.reserve(kServoRowCount);
    for (int servoId = 1; servoId <= kServoRowCount; ++servoId) {
        // The row's tag is kTagServoFieldBase plus its servo ID.
        auto *row =
            new KvSliderTextFieldView(KvTags::kTagServoFieldBase + servoId,
                                      QStringLiteral("ID:%1").arg(servoId), delegate, superView);
        row->setFrame(servoRowFrame(servoId));
        row->show(); // also when the panel is on screen already
        rows.append(row);
    }
    return rows;
}

QList<VAColorCheckbox *> layoutMultiLineTarget(const QObject *target,
                                               std::function<void(VAColorCheckbox *)> action,
                                               QWidget *superView)
{
    QList<VAColorCheckbox *> boxes;
    if (!superView)
        return boxes;
    boxes.reserve(kServoRowCount);
    for (int index = 0; index < kServoRowCount; ++index) {
        const int servoId = index + 1;
        auto *box = new VAColorCheckbox(QString::number(servoId), superView);
        // The box's tag is kTagServoCheckBase plus its servo ID, the same offset its row uses.
        KvTag::set(box, KvTags::kTagServoCheckBase + servoId);
        box->setFont(KvViewInit::systemFontOfSize(kServoCheckFontSize));
        // Checked before the connection is made, so building the boxes never calls action.
        box->setChecked(true);
        box->setGeometry(servoCheckFrame(index));
        box->setAccessibleName(QStringLiteral("ID:%1").arg(servoId));
        // Toggled, not clicked: the keyboard and assistive tools toggle it too.
        if (action)
            QObject::connect(box, &QAbstractButton::toggled, target ? target : box,
                             [action, box] { action(box); });
        box->show();
        boxes.append(box);
    }
    return boxes;
}

void setEveryRowValue(const QString &kind, const QString &value,
                      const QList<KvSliderTextFieldView *> &rows)
{
    for (KvSliderTextFieldView *row : rows) {
        if (!row)
            continue;
        // The "slider" kind sets only the text field; any other kind sets that key path and the
        // small label.
        if (kind == kPositionKind) {
            row->setValueForKeyPath(QStringLiteral("textField.stringValue"), value);
        } else {
            row->setValueForKeyPath(kind + QStringLiteral(".stringValue"), value);
            row->setValueForKeyPath(QStringLiteral("lableSmall.stringValue"), value);
        }
        // Every row that is updated is also set shaking.
        row->setShake(true);
    }
}

void showActionOnRows(const QList<KvSliderTextFieldView *> &rows,
                      const QString &actionText)
{
    const QList<ActionPiece> pieces = markedActionPieces(actionText);
    // An item is a '#' piece with the servo, then a 'P' piece with the position.
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const ActionPiece &id = pieces[i];
        const ActionPiece &position = pieces[i + 1];
        if (id.mark != u'#' || position.mark != u'P')
            continue;
        const std::optional<int> servoId = servoIdIn(id.text, rows.size());
        // A position that is not all digits, or a null row, leaves the row as it is.
        if (servoId && isDigits(position.text) && rows[*servoId - 1])
            rows[*servoId - 1]->setPositionText(position.text);
        // Skips the 'P' piece just used, so the next pair starts after it.
        ++i;
    }
}

} // namespace KvTools
