// Any bytes as a scenario file: the reader must end, never read past the
// text, and either refuse it with one short line naming the file or give a
// scenario that reads the same again and sets a fresh board up as it says.
#include "Api/BoardFrames.h"
#include "VirtualBoard.h"
#include "VirtualBoardScenario.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

const QString kFileName = QStringLiteral("fuzz.json");
// The file's name, a line number and the bounded field, problem and quotes.
constexpr qsizetype kLongestMessage = 1000;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkBoard(const VirtualBoardScenario &scenario)
{
    VirtualBoard board;
    scenario.applyTo(board);
    for (int id = 1; id <= VirtualBoard::kServoCount; ++id) {
        const bool listed = !scenario.servos || scenario.servos->contains(id);
        require(board.servo(id).connected == listed);
    }
    // The faults it was given, on the way of the board's answers.
    QList<int> everyServo;
    for (int id = 1; id <= BoardFrames::kMostListedServos; ++id)
        everyServo.append(id);
    board.receive(BoardFrames::servoList(BoardFrames::ReadPositions, everyServo));
    board.receive(BoardFrames::readServoInfo());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<VirtualBoardScenario> scenario =
        VirtualBoardScenario::fromJson(text, kFileName, error);
    if (!scenario) {
        require(error.startsWith(kFileName + u':'));
        require(error.size() <= kLongestMessage);
        for (const QChar c : error)
            require(c.category() != QChar::Other_Control);
        return 0;
    }
    QString again;
    require(VirtualBoardScenario::fromJson(text, kFileName, again) == scenario);
    checkBoard(*scenario);
    return 0;
}
