#include "KvConsoleLogic.h"

#include "Api/usbHid.h"
#include "Classes/Logic/KvConsoleView.h"
#include "Classes/Model/KvActionRecord.h"
#include "Tools/KvNotificationCenter.h"
#include "Tools/KvToolsDialogs.h"
#include "Tools/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// While the serial port is open only editing, the serial link and the run work.
constexpr std::array kSerialOpenTags{1002, 1003, 3000, 5002, 5003, 5004, 5005, 7001, 7002};
// Commands that need a board on a link.
constexpr std::array kBoardTags{2001, 2002, 4001, 4002, 4003, 4004, 4005, 7002, 8001, 8002};
// What still works during an online run.
constexpr std::array kDuringRunTags{7002, 7001, 1002};

template <std::size_t N> bool isOneOf(const std::array<int, N> &tags, int tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void tip(const QString &key)
{
    KvTools::showTipWithMessage(KvLocalized(key));
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// Digits past max become max; leadingInt saturates, so a long run of digits
// cannot overflow.
QString clampedDigits(const QString &digits, int max)
{
    return NumberText::leadingInt(digits) > max ? QString::number(max) : digits;
}

} // namespace

KvConsoleLogic::KvConsoleLogic(KvConsoleConfig config, KvConsoleView &view, usbHid &hid,
                               QObject *parent)
    : QObject(parent), consoleConfig(std::move(config)), consoleView(view), hid(hid)
{
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvRefreshTableNotification, this, &KvConsoleLogic::refreshTable);
}

KvConsoleLogic::~KvConsoleLogic() = default;

void KvConsoleLogic::setSelectIndex(qint64 index)
{
    selected = index == -1 ? qint64(actionCount()) - 1 : index;
}

bool KvConsoleLogic::hasSelection() const
{
    const qint64 index = selected;
    return index >= 0 && index < actionCount();
}

bool KvConsoleLogic::checkState(int tag)
{
    enforceMinimumActionTime();
    const bool serialOpen = consoleConfig.usesSerialPort && hid.serial;
    if (serialOpen && !isOneOf(kSerialOpenTags, tag)) {
        tip(KV_KEY("operation_fail"));
        return false;
    }
    if (!serialOpen && isOneOf(kBoardTags, tag)) {
        if (!hid.connection()) {
            tip(KV_KEY("connect_robot"));
            return false;
        }
        if (tag == kTagDownload && actionCount() > consoleConfig.actionLimit && stop) {
            tip(consoleConfig.actionsMaxKey);
            return false;
        }
    }
    if (!stop && !isOneOf(kDuringRunTags, tag))
        return false;
    if (hid.download) {
        tip(KV_KEY("progress"));
        return false;
    }
    return true;
}

void KvConsoleLogic::buttonClick(int tag)
{
    if (!checkState(tag))
        return;
    switch (tag) {
    case kTagAddAction:
        addAction();
        break;
    case kTagDeleteAction:
        deleteAction();
        break;
    case kTagUpdateAction:
        updateAction();
        break;
    case kTagInsertAction:
        insertAction();
        break;
    case kTagOpenAction:
        openActions(false);
        break;
    case kTagIntegrateAction:
        openActions(true);
        break;
    case kTagSaveAction:
        saveActions();
        break;
    default:
        break;
    }
}

void KvConsoleLogic::menuclick(int tag)
{
    if (!stop || hid.download || !hasSelection())
        return;
    const qsizetype index = selected;
    if (tag == kMenuCopy) {
        rememberCopyOf(index);
        return;
    }
    if (!hasModelCopy())
        return;
    switch (tag) {
    case kMenuCopyUp:
        insertModelCopyAt(index);
        break;
    case kMenuCopyDown:
        insertModelCopyAt(index + 1);
        break;
    case kMenuCopyUpdate:
        insertModelCopyAt(index);
        removeActionAt(index + 1);
        break;
    default:
        return;
    }
    reSetCode(index);
}

void KvConsoleLogic::addAction()
{
    insertFromPanel(actionCount());
    // The first action of an empty list becomes the selected one, so that
    // -1 keeps meaning an empty list.
    if (selected == -1)
        setSelectIndex(-1);
    reSetCode(actionCount() - 1);
    warnWhenOverLimit();
    view().scrollToRow(selected);
    movelabel(true);
}

void KvConsoleLogic::deleteAction()
{
    if (!hasSelection())
        return;
    const qsizetype index = selected;
    removeActionAt(index);
    if (index == actionCount())
        setSelectIndex(-1);
    reSetCode(index);
    movelabel(true);
}

void KvConsoleLogic::updateAction()
{
    if (!hasSelection())
        return;
    const qsizetype index = selected;
    insertFromPanel(index);
    removeActionAt(index + 1);
    reSetCode(index);
    movelabel(true);
}

void KvConsoleLogic::insertAction()
{
    if (selected == -1) {
        setSelectIndex(0);
        buttonClick(kTagInsertAction);
        return;
    }
    const qsizetype index = qMin(qint64(selected), qint64(actionCount()));
    insertFromPanel(index);
    reSetCode(index);
    movelabel(true);
    warnWhenOverLimit();
}

void KvConsoleLogic::reSetCode(qsizetype first)
{
    renumberFrom(first);
    view().reloadTable();
    if (hasSelection())
        view().selectRow(selected);
    showSelectedButtonPlay();
    if (stop)
        setActionTime();
}

void KvConsoleLogic::showSelectedButtonPlay()
{
    if (actionCount() == 0) {
        view().setTotalTimeText(QStringLiteral("0s"));
        view().showPlayButton(-1);
        return;
    }
    view().showPlayButton(selected);
}

void KvConsoleLogic::listWasLoaded()
{
    setSelectIndex(-1);
    reSetCode(0);
    view().scrollToRow(selected);
    movelabel(false);
}

void KvConsoleLogic::movelabel(bool move)
{
    view().setSaveReminder(actionCount(), move);
}

void KvConsoleLogic::warnWhenOverLimit()
{
    if (actionCount() > consoleConfig.actionLimit)
        tip(consoleConfig.actionsMaxKey);
}

void KvConsoleLogic::enforceMinimumActionTime()
{
    if (NumberText::leadingInt(view().actionTimeText()) < KvActionRecord::kTimeActionMin)
        view().setActionTimeText(kTimeActionMin);
}

void KvConsoleLogic::tableSelectionDidChange(qint64 row)
{
    if (row >= 0)
        setSelectIndex(row);
    if (hasSelection())
        view().selectRow(selected);
    showSelectedButtonPlay();
    if (stop)
        setActionTime();
}

void KvConsoleLogic::refreshTable()
{
    if (selected == -1)
        return;
    view().reloadTable();
    setActionTime();
}

QString KvConsoleLogic::groupTextDidChange(const QString &text)
{
    QString result = clampedDigits(digitsOf(text), kMaxGroup);
    if (result.isEmpty())
        result = QStringLiteral("0");
    action = result;
    view().setGroupText(result);
    return result;
}

QString KvConsoleLogic::actionTimeTextDidChange(const QString &text)
{
    QString result = clampedDigits(digitsOf(text), KvActionRecord::kMaxTime);
    if (result.isEmpty())
        result = kTimeActionMin;
    view().setActionTimeText(result);
    return result;
}

void KvConsoleLogic::actionTimeTextDidEndEditing()
{
    enforceMinimumActionTime();
}

void KvConsoleLogic::setActionTime()
{
    timeSum = sumOfTimes();
    view().setTotalTimeText(FloatKeepTwoBitsAndRemoveAllZero(double(timeSum) / 1000.0) + u's');
}

QString KvConsoleLogic::FloatKeepTwoBitsAndRemoveAllZero(double value)
{
    // std::round rounds halves away from zero.
    const double rounded = std::round(value * 100.0) / 100.0;
    const float single = QByteArray::number(rounded, 'f', 2).toFloat();
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), single, std::chars_format::fixed);
    return QString::fromLatin1(text.data(), result.ptr - text.data());
}
