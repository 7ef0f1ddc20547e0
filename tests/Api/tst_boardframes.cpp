/*
 * Checks the BoardFrames builders byte by byte against expected hex, and checks that length bytes
 * agree with the sizes actually sent. It also covers the block arithmetic of the download sequence
 * and how speed text becomes a 16-bit value. BoardReplies is checked too, including malformed,
 * short and inconsistent replies, as are the KvTools servo-info conversion helpers. Most checks
 * are data-driven: each _data function adds rows, and its partner fetches and compares one row at
 * a time.
 */
#include "Api/BoardFrames.h"
#include "Api/BoardReplies.h"
#include "Classes/Model/KvToolsServoInfo.h"

#include <QTest>

using namespace BoardFrames;

namespace {

// Adjacent string literals in the rows join into one hex string; the splits only group fields.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// The frame bytes followed by zeros up to size.
QByteArray zeroFilled(const QByteArray &frame, int size)
{
    // size must be at least the frame's length. Servo-list frames are padded to 45 bytes and
    // download steps 1 and 3 to 248.
    return frame + QByteArray(size - frame.size(), '\0');
}

QList<ServoPosition> fortyServos()
{
    // All 40 IDs at 500 is the list resetAll is expected to move in 1000.
    QList<ServoPosition> servos;
    for (int id = 1; id <= 40; ++id)
        servos.append({id, 500});
    return servos;
}

} // namespace

class TestBoardFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builders_data();
    void builders();
    void lengthByteMatchesFrameSize_data();
    void lengthByteMatchesFrameSize();
    void downloadArithmetic_data();
    void downloadArithmetic();
    void speedText_data();
    void speedText();
    void replies_data();
    void replies();
    void servoInfoReply();
    void servoListLongerThanItsFrameIsNotBuilt();
    void servoInfoHelpers_data();
    void servoInfoHelpers();
};

void TestBoardFrames::builders_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");

    // Multi-byte values appear low byte first: 750 = 0x02EE is written EE02, and time 500 = 0x01F4
    // is written F401.
    QTest::newRow("move servo 3 to 750, time 0") << moveOne(3, 750, 0) << hex("5555070203EE020000");
    QTest::newRow("move servo 3 to 750, time 500") << moveOne(3, 750, 500) << hex("5555070203EE02F401");
    // A negative time is written as 0.
    QTest::newRow("move with negative time sends 0") << moveOne(7, 1000, -20) << hex("5555070207E8030000");
    // Only the low bits survive: ID 0x107 gives 07, position 0x123E8 gives E823, and time 0x10032
    // gives its low 16 bits, 3200.
    QTest::newRow("move cuts values to their fields")
        << moveOne(0x107, 0x123E8, 0x10032) << hex("5555070207E8233200");
    QTest::newRow("move several servos") << moveMany(1500, {{1, 500}, {2, 730}})
                                         << hex("55550B0302DC0501F40102DA02");
    QTest::newRow("move no servo") << moveMany(50, {}) << hex("55550503003200");
    QTest::newRow("reset all servos") << resetAll() << moveMany(1000, fortyServos());
    QTest::newRow("serial move servo 4 to 600") << serialMoveOne(4, 600) << hex("55550803011400045802");
    QTest::newRow("serial six servos") << serialMoveSix(1000, {0, 650, 0, 0, 0, 0})
                                       << hex("55551703" "06E803" "010000" "028A02" "030000"
                                              "040000" "050000" "060000");
    QTest::newRow("run group 12") << runGroup(12) << hex("555505060C0100");
    QTest::newRow("stop") << stopGroup() << hex("55550207");
    QTest::newRow("erase group 7") << eraseGroup(7) << hex("5555030807");
    QTest::newRow("erase all") << eraseGroup(-1) << hex("55550308FF");
    // Servo-list frames are zero-padded to 45 bytes whatever the number of IDs.
    QTest::newRow("motors off, servos 1 3") << servoList(MotorsOff, {1, 3})
                                            << zeroFilled(hex("5555051402" "0103"), 45);
    QTest::newRow("read positions, no servo") << servoList(ReadPositions, {})
                                              << zeroFilled(hex("5555031500"), 45);
    QTest::newRow("store deviations 2") << servoList(StoreDeviations, {2})
                                        << zeroFilled(hex("555504160102"), 45);
    QTest::newRow("read deviations 40") << servoList(ReadDeviations, {40})
                                        << zeroFilled(hex("555504170128"), 45);
    // 5 head bytes plus 40 IDs make exactly 45 bytes, so no padding appears.
    QTest::newRow("connected-servo check, every ID")
        << checkConnectedServos()
        << hex("55552B1528"
               "0102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F2021222324252627"
               "28");
    QTest::newRow("deviation -10") << setDeviation(5, -10) << hex("5555041805F6");
    QTest::newRow("deviation 125") << setDeviation(5, 125) << hex("55550418057D");
    QTest::newRow("motor speed -200") << motorSpeed("1", "ffffff38", 1) << hex("5555061A010138FF");
    QTest::newRow("motor speed 1000") << motorSpeed("1", "1000", 1) << hex("5555061A0101E803");
    QTest::newRow("servo mode speed 0") << motorSpeed("3", "0", 0) << hex("5555061A03000000");
    QTest::newRow("write servo info")
        << writeServoInfo({"1", "0", "1000", "4500", "14000", "85 °", "0", "7"})
        << hex("55550E1B01" "0000" "E803" "9411" "B036" "55" "00" "07");
    // Entries not given become zero fields; the ID still leads.
    QTest::newRow("write servo info, missing entries are 0")
        << writeServoInfo({"2"}) << hex("55550E1B02" "0000000000000000000000");
    QTest::newRow("read servo info") << readServoInfo() << hex("5555021C");
    // A count of 300 is written as FF followed by 300 − 255 = 45 = 0x2D.
    QTest::newRow("download 300, step 1")
        << downloadStep1(9, 300) << zeroFilled(hex("5555060501" "09" "FF2D"), 248);
    // 300 actions need two blocks, written 0200 low byte first in bytes 6 and 7.
    QTest::newRow("download 300, step 2") << downloadStep2(9, 300) << hex("5555060502090200");
    QTest::newRow("download 300, step 3")
        << downloadStep3(9, 300) << zeroFilled(hex("5555070503" "09" "00" "0001"), 248);
    QTest::newRow("download 100, step 1")
        << downloadStep1(9, 100) << zeroFilled(hex("5555060501" "09" "64"), 248);
    QTest::newRow("download 100, step 3 marks byte 8")
        << downloadStep3(9, 100) << zeroFilled(hex("5555060503" "09" "00" "0001"), 248);
    QTest::newRow("download 255, step 1") << downloadStep1(0, 255)
                                          << zeroFilled(hex("5555060501" "00" "FF00"), 248);
    QTest::newRow("download 510, step 1") << downloadStep1(0, 510)
                                          << zeroFilled(hex("5555060501" "00" "FFFF00"), 248);
    QTest::newRow("download step 4, action 256")
        << downloadStep4(9, 256 / 255, 256 % 255, moveMany(1000, {{1, 500}}))
        << hex("55550C0504" "09" "0101" "01E803" "01F401");
    QTest::newRow("download step 5") << downloadStep5(230) << hex("5555040505E6");
}

void TestBoardFrames::builders()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Comparing the spaced hex makes a failure show exactly which byte differs.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestBoardFrames::lengthByteMatchesFrameSize_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("lengthByte");
    QTest::addColumn<int>("bytesSent");

    // The length byte is the frame size minus the two header bytes: 125 + 2 = 127, 43 + 2 = 45 and
    // 129 + 2 = 131.
    QTest::newRow("reset all") << resetAll() << 0x7D << 127;
    QTest::newRow("all 40 positions") << servoList(ReadPositions, [] {
        QList<int> ids;
        for (int id = 1; id <= 40; ++id)
            ids.append(id);
        return ids;
    }()) << 0x2B << 45;
    QTest::newRow("step 4 of a 40-servo action")
        << downloadStep4(0, 0, 0, moveMany(1000, fortyServos())) << 0x81 << 131;
    // Step 1 is the exception: its length byte stays 6 while 248 padded bytes are sent.
    QTest::newRow("step 1 says 6 whatever the count") << downloadStep1(0, 1020) << 6 << 248;
}

void TestBoardFrames::lengthByteMatchesFrameSize()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, lengthByte);
    QFETCH(int, bytesSent);
    QCOMPARE(frame.size(), bytesSent);
    QCOMPARE(static_cast<quint8>(frame[2]), lengthByte);
}

void TestBoardFrames::downloadArithmetic_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QByteArray>("step1Count"); // from byte 6 on
    QTest::addColumn<QByteArray>("step3Head");  // bytes 2..8

    // Blocks are actions / 255 rounded up: 254 and 255 give 1, 256 and 510 give 2, 1020 gives 4.
    // The count bytes are one FF per full 255, then the remainder, so 255 ends in 00 and 510 is FF
    // FF 00. The step 3 length byte is 5 plus the blocks: 06, 07 and 09.
    QTest::newRow("1") << 1 << 1 << hex("01") << hex("06050300" "000001");
    QTest::newRow("254") << 254 << 1 << hex("FE") << hex("06050300" "000001");
    QTest::newRow("255") << 255 << 1 << hex("FF00") << hex("06050300" "000001");
    QTest::newRow("256") << 256 << 2 << hex("FF01") << hex("07050300" "000001");
    QTest::newRow("510") << 510 << 2 << hex("FFFF00") << hex("07050300" "000001");
    QTest::newRow("1020") << 1020 << 4 << hex("FFFFFFFF00") << hex("09050300" "000001");
}

void TestBoardFrames::downloadArithmetic()
{
    QFETCH(int, actions);
    QFETCH(int, blocks);
    QFETCH(QByteArray, step1Count);
    QFETCH(QByteArray, step3Head);

    QCOMPARE(downloadBlockCount(actions), blocks);
    const QByteArray step1 = downloadStep1(0, actions);
    QCOMPARE(step1.mid(6, step1Count.size()).toHex(), step1Count.toHex());
    // Everything after the count, up to the 248 bytes, must be zero.
    QCOMPARE(step1.mid(6 + step1Count.size()), QByteArray(248 - 6 - step1Count.size(), '\0'));

    const QByteArray step3 = downloadStep3(0, actions);
    QCOMPARE(step3.mid(2, 7).toHex(), step3Head.toHex());
    // Starting at byte 7, step 3 numbers the blocks from 0. With 4 blocks, bytes 7 to 10 hold 0,
    // 1, 2 and 3.
    for (int b = 0; b < blocks; ++b)
        QCOMPARE(static_cast<int>(step3[7 + b]), b);
    QCOMPARE(step3.size(), 248);

    const QByteArray step2 = downloadStep2(0, actions);
    // Step 2 carries the block count low byte first in bytes 6 and 7.
    QCOMPARE(static_cast<quint8>(step2[6]) | (static_cast<quint8>(step2[7]) << 8), blocks);
}

void TestBoardFrames::speedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("speed");
    // Both decimal and 32-bit hex text end up as the low 16 bits. "-1" becomes 0xFFFF, and
    // ffffff38 keeps FF38.
    QTest::newRow("decimal") << "1000" << 0x03E8;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("short negative decimal") << "-1" << 0xFFFF;
    QTest::newRow("negative as hex of 32 bits") << "ffffff38" << 0xFF38;
    QTest::newRow("-1000 as hex") << "fffffc18" << 0xFC18;
    QTest::newRow("five hex digits use the last four") << "1e803" << 0xE803;
    // Text that parses to nothing gives 0.
    QTest::newRow("not a number") << "abc" << 0;
}

void TestBoardFrames::speedText()
{
    QFETCH(QString, text);
    QFETCH(int, speed);
    QCOMPARE(speedFromText(text), speed);
}

void TestBoardFrames::replies_data()
{
    // Each reply is parsed both as positions and as deviations. A parser accepts only its own
    // command, and any reply whose lengths disagree is rejected.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("positionsRead");
    QTest::addColumn<QList<BoardReplies::ServoReading>>("positions");
    QTest::addColumn<bool>("deviationsRead");
    QTest::addColumn<QList<BoardReplies::ServoReading>>("deviations");

    using List = QList<BoardReplies::ServoReading>;
    QTest::newRow("positions of two servos")
        << hex("5555091502" "01F401" "02DC05") << true << List{{1, 500}, {2, 1500}} << false << List{};
    QTest::newRow("positions, zero servos") << hex("5555031500") << true << List{} << false << List{};
    // Length byte 0x0A claims 12 bytes, but the report has only 10.
    QTest::newRow("positions cut short") << hex("55550A1502" "01F401" "02DC") << false << List{}
                                         << false << List{};
    QTest::newRow("positions without count") << hex("55550315") << false << List{} << false << List{};
    QTest::newRow("deviations, F6 reads -10")
        << hex("5555071702" "01F6" "027D") << false << List{} << true << List{{1, -10}, {2, 125}};
    QTest::newRow("deviation byte 127 stands for -129")
        << hex("5555051701037F") << false << List{} << true << List{{3, -129}};
    QTest::newRow("deviations cut short") << hex("5555071702" "01F6" "02") << false << List{}
                                          << false << List{};
    QTest::newRow("positions without the header")
        << hex("AA55091502" "01F401" "02DC05") << false << List{} << false << List{};
    QTest::newRow("a count beyond the length byte, in a long report")
        << hex("5555061502" "01F401" "02DC05") + QByteArray(55, '\0') << false << List{} << false
        << List{};
    // 0x40 claims 66 bytes in a report of 8.
    QTest::newRow("a length byte beyond the report")
        << hex("5555401501" "01F401") << false << List{} << false << List{};
    QTest::newRow("a three-byte report") << hex("555503") << false << List{} << false << List{};
    QTest::newRow("empty report") << QByteArray() << false << List{} << false << List{};
}

void TestBoardFrames::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, positionsRead);
    QFETCH(QList<BoardReplies::ServoReading>, positions);
    QFETCH(bool, deviationsRead);
    QFETCH(QList<BoardReplies::ServoReading>, deviations);

    const auto *data = reinterpret_cast<const quint8 *>(reply.constData());
    const int length = static_cast<int>(reply.size());
    const auto readPositions = BoardReplies::positions(data, length);
    QCOMPARE(readPositions.has_value(), positionsRead);
    if (readPositions)
        QCOMPARE(*readPositions, positions);
    const auto readDeviations = BoardReplies::deviations(data, length);
    QCOMPARE(readDeviations.has_value(), deviationsRead);
    if (readDeviations)
        QCOMPARE(*readDeviations, deviations);
}

void TestBoardFrames::servoInfoReply()
{
    // Length byte 0x14 = 20 makes a 22-byte frame, padded with 42 zeros to 64.
    const QByteArray reply = hex("5555141C" "05" "1400" "C003" "FFFF" "B036" "50" "01" "06" "F6"
                                 "FFFF" "2A" "D41C")
                             + QByteArray(42, '\0');
    const auto *data = reinterpret_cast<const quint8 *>(reply.constData());
    const auto info = BoardReplies::servoInfo(data, static_cast<int>(reply.size()));
    QVERIFY(info.has_value());
    BoardReplies::ServoInfo expected;
    expected.servoId = 5;
    // Fields are read low byte first: 1400 is 20, C003 is 960, B036 is 14000 and D41C is 7380. The
    // second FFFF, the position, also reads as 0.
    expected.angleLimitLow = 20;
    expected.angleLimitHigh = 960;
    expected.voltageLimitLow = 0; // 0xFFFF reads as 0
    expected.voltageLimitHigh = 14000;
    expected.temperatureLimit = 80;
    expected.ledControl = 1;
    expected.ledAlarmFlags = 6;
    expected.deviation = -10;
    expected.position = 0;
    expected.temperature = 42;
    expected.voltage = 7380;
    QCOMPARE(*info, expected);

    // 21 bytes is one short of the 22 the frame claims.
    QVERIFY(!BoardReplies::servoInfo(data, 21).has_value());
    QVERIFY(!BoardReplies::servoInfo(data, 3).has_value());
    // The servo-info reply carries a different command byte, so it is no acknowledgement.
    QVERIFY(BoardReplies::downloadAck(data, 64) == std::nullopt); // another command
    const QByteArray ack = hex("5555030503");
    QCOMPARE(BoardReplies::downloadAck(reinterpret_cast<const quint8 *>(ack.constData()), 5), 3);
    // Without its fifth byte the acknowledgement has no step number to return.
    QVERIFY(!BoardReplies::downloadAck(reinterpret_cast<const quint8 *>(ack.constData()), 4));
}

void TestBoardFrames::servoInfoHelpers_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    // The second argument is the high byte: 3 × 256 + 232 = 1000.
    QTest::newRow("16-bit from bytes") << KvTools::returnNum16ToNum10WithLow("232", "3") << "1000";
    QTest::newRow("0xFFFF reads 0") << KvTools::returnNum16ToNum10WithLow("255", "255") << "0";
    QTest::newRow("0xFFFE stays") << KvTools::returnNum16ToNum10WithLow("254", "255") << "65534";
    QTest::newRow("binary of 5") << KvTools::convertBinarySystemFromDecimalSystem("5") << "101";
    QTest::newRow("binary of 0") << KvTools::convertBinarySystemFromDecimalSystem("0") << "0";
    QTest::newRow("binary of 7") << KvTools::convertBinarySystemFromDecimalSystem("7") << "111";
    QTest::newRow("decimal of 110") << KvTools::convertDecimalSystemFromBinarySystem("110") << "6";
    QTest::newRow("decimal of 0") << KvTools::convertDecimalSystemFromBinarySystem("0") << "0";
    // Empty binary text reads as 0.
    QTest::newRow("decimal of empty") << KvTools::convertDecimalSystemFromBinarySystem("") << "0";
}

void TestBoardFrames::servoInfoHelpers()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

// Cutting the list would leave the last servos unasked without a word.
void TestBoardFrames::servoListLongerThanItsFrameIsNotBuilt()
{
    QList<int> ids;
    for (int id = 1; id <= 41; ++id)
        ids.append(id);
    // 41 IDs give an empty frame rather than a cut one, and 40 still fit the 45 bytes.
    QVERIFY(servoList(ReadPositions, ids).isEmpty());
    ids.removeLast();
    QCOMPARE(servoList(ReadPositions, ids).size(), 45);
}

// The cases construct and parse bytes only, so no application object is created.
QTEST_APPLESS_MAIN(TestBoardFrames)
#include "tst_boardframes.moc"
