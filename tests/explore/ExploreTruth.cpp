/*
 * Keeps, for each servo, the values a console's slider and number may show, and compares them with
 * the rows on screen. The set helper keeps at most two values per servo: the newest and, when
 * asked, the one before it. setPosition and setReadPosition also track whether the owed position
 * came from a read-back, so a mismatch is blamed on the right rule. takePositionsShown and
 * takeDeviationsShown replace what is owed with what the rows show.
 */
#include "ExploreTruth.h"

#include "Base/NumberText.h"
#include "Classes/VC/console/KvConsoleScreen.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/text/KvTextField.h"
#include "Classes/View/text/UILabel.h"

namespace {

QString listed(const QList<int> &values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    // {10, 12} gives "10 or 12".
    return texts.join(QStringLiteral(" or "));
}

// The slider and its number, each one of the values; else what differs.
QString mismatch(const QString &what, int servoId, const QList<int> &values, int slider,
                 const QString &number)
{
    // Only the leading integer of the number text is compared, so text after it does not count.
    const int shown = NumberText::leadingInt(number);
    // Slider and number must both be among the values, though not necessarily the same one.
    if (values.contains(slider) && values.contains(shown))
        return {};
    return QStringLiteral("servo %1's %2 control shows %3 (slider %4) but the board was sent %5")
        .arg(servoId)
        .arg(what, number)
        .arg(slider)
        .arg(listed(values));
}

} // namespace

void ExploreTruth::set(std::map<int, QList<int>> &values, int servoId, int value, bool keepPrevious)
{
    // operator[] makes an empty list for a servo seen the first time.
    QList<int> &now = values[servoId];
    // With keepPrevious, {500} and a value of 520 give {500, 520}, and then 540 gives {520, 540}.
    // Without it, the result is {540}. A value equal to the kept one stays single.
    const QList<int> previous = keepPrevious && !now.isEmpty() ? QList<int>{now.last()} : QList<int>{};
    now = previous;
    if (!now.contains(value))
        now.append(value);
}

void ExploreTruth::setPosition(int servoId, int value, bool keepPrevious)
{
    set(positions, servoId, value, keepPrevious);
    // A position sent later replaces a read-back, so a later mismatch is no longer blamed on the
    // read.
    readBack.erase(servoId);
}

void ExploreTruth::setReadPosition(int servoId, int value)
{
    set(positions, servoId, value, false);
    readBack.insert(servoId);
}

void ExploreTruth::setDeviation(int servoId, int value, bool keepPrevious)
{
    set(deviations, servoId, value, keepPrevious);
}

void ExploreTruth::takePositionsShown(const KvConsoleScreen &screen)
{
    for (const KvSliderTextFieldView *row : screen.servoRows())
        setPosition(row->servoId(), row->slider->integerValue());
}

void ExploreTruth::takeDeviationsShown(const KvConsoleScreen &screen)
{
    for (const KvSliderTextFieldView *row : screen.servoRows())
        setDeviation(row->servoId(), row->sliderSmall->integerValue());
}

std::optional<ExploreTruth::Difference> ExploreTruth::differences(const KvConsoleScreen &screen,
                                                                   bool checkPositions) const
{
    for (const KvSliderTextFieldView *row : screen.servoRows()) {
        // Hidden rows are never checked.
        if (row->isHidden())
            continue;
        const int id = row->servoId();
        // Servos that were never sent or read a value are not checked, and positions are checked
        // only when asked.
        if (const auto at = positions.find(id); checkPositions && at != positions.end()) {
            const QString found = mismatch(QStringLiteral("position"), id, at->second,
                                           row->slider->integerValue(), row->textField->text());
            if (!found.isEmpty())
                return Difference{found, readBack.contains(id)};
        }
        if (const auto at = deviations.find(id); at != deviations.end()) {
            const QString found = mismatch(QStringLiteral("deviation"), id, at->second,
                                           row->sliderSmall->integerValue(), row->deviationText());
            if (!found.isEmpty())
                return Difference{found, false};
        }
    }
    return std::nullopt;
}
