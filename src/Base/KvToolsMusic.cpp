/*
 * Formats the music panel's elapsed and total time from whole seconds. Each value is split into
 * hours, minutes and seconds by clockOf, and each side independently picks the short mm:ss form or
 * the long hh:mm:ss form.
 */
#include "KvToolsMusic.h"

#include "Base/BundleEx.h"

#include <algorithm>

namespace KvTools {

namespace {

constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerMinute = 60;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

struct Clock
{
    qint64 hours;
    qint64 minutes;
    qint64 seconds;
};

Clock clockOf(qint64 seconds)
{
    const qint64 t = std::max<qint64>(0, seconds);
    // Example: 3725 s gives 3725/3600 = 1 h, then 3725%3600 = 125 and 125/60 = 2 min, then 3725%60
    // = 5 s, so it reads 01:02:05. Hours are not wrapped at a day, and twoDigits only pads, so 100
    // hours shows all three digits.
    return {t / kSecondsPerHour, t % kSecondsPerHour / kSecondsPerMinute, t % kSecondsPerMinute};
}

QString minutesAndSeconds(const Clock &clock)
{
    return twoDigits(clock.minutes) + QLatin1Char(':') + twoDigits(clock.seconds);
}

QString hoursMinutesAndSeconds(const Clock &clock)
{
    return twoDigits(clock.hours) + QLatin1Char(':') + minutesAndSeconds(clock);
}

} // namespace

QString time(qint64 currentSeconds, qint64 durationSeconds)
{
    const Clock current = clockOf(currentSeconds);
    const Clock duration = clockOf(durationSeconds);
    // The sides choose their forms separately: 65 s of 3725 s reads "01:05/", followed by the
    // total_time text, a space and "01:02:05".
    const QString currentText =
        current.hours > 0 ? hoursMinutesAndSeconds(current) : minutesAndSeconds(current);
    const QString durationText = duration.hours > 0
                                     ? KvLocalized(KV_KEY("total_time")) + QLatin1Char(' ') +
                                           hoursMinutesAndSeconds(duration)
                                     : minutesAndSeconds(duration);
    return currentText + QLatin1Char('/') + durationText;
}

} // namespace KvTools
