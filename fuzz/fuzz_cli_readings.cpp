// Any reports from the board while calyxor-cli reads positions or
// deviations: nothing may crash or read out of bounds, every line it prints
// names a servo that was asked, and it succeeds only when every asked servo
// was printed, once.
#include "Api/BoardLimits.h"
#include "CliArguments.h"
#include "CliRunner.h"
#include "FuzzLink.h"

#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

namespace {

FuzzLink &fuzzLink()
{
    static FuzzLink link;
    return link;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzLink &fuzz = fuzzLink();
    // Byte 0: positions or deviations and how many servos; byte 1: the first ID.
    const bool positions = data[0] & 1;
    const int count = 1 + (data[0] >> 1) % BoardFrames::kMostListedServos;
    QStringList operands{positions ? QStringLiteral("read-positions")
                                   : QStringLiteral("read-deviations")};
    QSet<int> asked;
    for (int i = 0; i < count; ++i) {
        const int id = 1 + (data[1] + i) % BoardLimits::kServoCount;
        asked.insert(id);
        operands.append(QString::number(id));
    }
    QString error;
    const std::optional<CliArguments> arguments = CliArguments::parse(operands, error);
    require(arguments.has_value());

    fuzz.replug();
    QString printed;
    QString complaints;
    QTextStream out(&printed);
    QTextStream err(&complaints);
    CliRunner runner(*arguments, out, err);
    fuzz.link->setDelegate(&runner);
    const QList<QByteArray> reports = FuzzLink::reportsOf(data + 2, size - 2);
    QTimer::singleShot(0, [&fuzz, &reports] { fuzz.deliver(reports); });
    const int status = runner.run(fuzz.link);
    fuzz.link->setDelegate(nullptr);
    out.flush();

    QSet<int> seen;
    int lines = 0;
    for (const QString &line : printed.split(u'\n', Qt::SkipEmptyParts)) {
        const int id = line.section(u' ', 0, 0).toInt();
        require(asked.contains(id));
        seen.insert(id);
        ++lines;
    }
    require(lines == seen.size()); // no servo printed twice
    if (status == CliRunner::Success)
        require(seen == asked);
    return 0;
}
