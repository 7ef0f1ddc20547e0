#pragma once

#include "Api/BoardFrames.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class KvCenterView;
class KvSliderTextFieldView;
class KvSliderTextFieldViewDelegate;
class QWidget;
class VAColorCheckbox;

// The action console's servo rows and their check boxes: how they are laid
// out, and how texts fill them.
namespace KvTools {

constexpr int kServoRowCount = BoardLimits::kServoCount;
constexpr int kServoCheckWidth = 46;
constexpr int kServoCheckHeight = 16;
constexpr int kServoCheckLeft = 10;
constexpr int kServoCheckGap = 10; // between the two boxes of a line
constexpr int kServoCheckTop = 3;
constexpr int kServoCheckFontSize = 10;

// The home frame of the row of servoId (1 ... 40): it starts at servoRowHome,
// the place records typed in rather than taken from the rows give the servo.
QRect servoRowFrame(int servoId);
// The frame of check box index (0 ... 39, servo index + 1): two to a line.
QRect servoCheckFrame(int index);

// Makes the 40 servo rows on superView, which owns them, each at its home
// frame and telling delegate of its moves; returns them in servo order.
QList<KvSliderTextFieldView *> initSliderTextViewSuperView(KvCenterView *superView,
                                                           KvSliderTextFieldViewDelegate *delegate);

// Makes the 40 servo check boxes on superView, which owns them: titled "1"
// ... "40", checked, in servo order. A click on a box calls action with it
// for as long as target lives (the boxes themselves when target is null).
QList<VAColorCheckbox *> layoutMultiLineTarget(const QObject *target,
                                               std::function<void(VAColorCheckbox *)> action,
                                               QWidget *superView);
// The same with a member function of target.
template <typename Target>
QList<VAColorCheckbox *>
layoutMultiLineTarget(Target *target, void (Target::*action)(VAColorCheckbox *), QWidget *superView)
{
    return layoutMultiLineTarget(
        static_cast<const QObject *>(target),
        [target, action](VAColorCheckbox *box) { (target->*action)(box); }, superView);
}

// Sets every row's position (kind "slider") or deviation (any other kind,
// such as "sliderSmall") to value, and shakes the row. Nothing is sent.
void setEveryRowValue(const QString &kind, const QString &value,
                      const QList<KvSliderTextFieldView *> &rows);

// Shows the positions an action text ("#1 P500 #2 P1500 ") names in the
// rows (row i - 1 for servo i); the others keep theirs. Items that are not a
// servo number of the rows followed by a whole position are passed over.
// Nothing is sent.
void showActionOnRows(const QList<KvSliderTextFieldView *> &rows,
                      const QString &actionText);

} // namespace KvTools
