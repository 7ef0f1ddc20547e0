#include "Api/BoardFrames.h"
#include "VirtualHidBackend.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>
#include <vector>

namespace {

using Notice = HidBackend::WriteNotice;

const QByteArray kFrame = BoardFrames::moveOne(1, 500, 0);

// The backend's signals, counted.
struct Watch
{
    explicit Watch(VirtualHidBackend &backend)
        : matched(&backend, &HidBackend::deviceMatched),
          removed(&backend, &HidBackend::deviceRemoved),
          written(&backend, &HidBackend::frameWritten), failed(&backend, &HidBackend::writeFailed)
    {
    }

    // Every write's outcome has been told, and what was posted with it has run.
    bool told(qsizetype writes) const { return written.size() + failed.size() == writes; }

    QSignalSpy matched;
    QSignalSpy removed;
    QSignalSpy written;
    QSignalSpy failed;
};

void writeFrames(VirtualHidBackend &backend, int count)
{
    for (int i = 0; i < count; ++i)
        backend.write(VirtualHidBackend::kDevicePath, kFrame, Notice::Outcome);
}

qsizetype framesTaken(const VirtualHidBackend &backend)
{
    return backend.board().frames().size();
}

} // namespace

class TestVirtualHidFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unplugAfterFrames_data();
    void unplugAfterFrames();
    void replugAfterAnUnplugByFrames();
    void unplugAfterMsThenReplug();
    void writesFailAfterFrames_data();
    void writesFailAfterFrames();
    void writersOnSeveralThreadsAgreeOnTheLastFrame();
};

void TestVirtualHidFaults::unplugAfterFrames_data()
{
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("writes");
    QTest::newRow("unplugged after the first") << 1 << 4;
    QTest::newRow("unplugged after the third") << 3 << 5;
    QTest::newRow("unplugged after the last written") << 4 << 4;
    QTest::newRow("never as many written") << 5 << 4;
}

// The frames up to the count reach the board; those written after it, before
// the link hears of the unplugging, fail as to a board that is gone.
void TestVirtualHidFaults::unplugAfterFrames()
{
    QFETCH(int, after);
    QFETCH(int, writes);
    VirtualHidBackend backend;
    backend.plug();
    backend.unplugAfterFrames(after);
    Watch watch(backend);

    writeFrames(backend, writes);

    QTRY_VERIFY(watch.told(writes));
    const bool unplugged = writes >= after;
    QTRY_COMPARE(watch.removed.size(), unplugged ? 1 : 0);
    const int taken = std::min(after, writes);
    QCOMPARE(framesTaken(backend), taken);
    QCOMPARE(watch.written.size(), taken);
    QCOMPARE(backend.isPlugged(), !unplugged);
}

void TestVirtualHidFaults::replugAfterAnUnplugByFrames()
{
    VirtualHidBackend backend;
    backend.plug();
    backend.unplugAfterFrames(2);
    backend.replugAfterMs(20);
    Watch watch(backend);

    writeFrames(backend, 2);
    QTRY_COMPARE(watch.removed.size(), 1);
    QTRY_COMPARE(watch.matched.size(), 1);

    // Plugged in again, the board takes every frame: the count is spent.
    writeFrames(backend, 5);
    QTRY_VERIFY(watch.told(7));
    QCOMPARE(framesTaken(backend), 7);
    QCOMPARE(watch.removed.size(), 1);
}

void TestVirtualHidFaults::unplugAfterMsThenReplug()
{
    VirtualHidBackend backend;
    backend.unplugAfterMs(20);
    backend.replugAfterMs(20);
    Watch watch(backend);
    QCOMPARE(backend.isPlugged(), false);

    backend.plug();
    QTRY_COMPARE(watch.removed.size(), 1);
    QTRY_COMPARE(watch.matched.size(), 2);
    QVERIFY(backend.isPlugged());
}

void TestVirtualHidFaults::writesFailAfterFrames_data()
{
    QTest::addColumn<int>("after");
    QTest::newRow("every write fails") << 0;
    QTest::newRow("after two") << 2;
}

// Unlike an unplugged board, one whose writes fail stays attached.
void TestVirtualHidFaults::writesFailAfterFrames()
{
    QFETCH(int, after);
    VirtualHidBackend backend;
    backend.plug();
    backend.failWritesAfterFrames(after);
    Watch watch(backend);

    writeFrames(backend, 4);

    QTRY_VERIFY(watch.told(4));
    QCOMPARE(framesTaken(backend), after);
    QCOMPARE(watch.written.size(), after);
    QCOMPARE(watch.failed.size(), 4 - after);
    QVERIFY(backend.isPlugged());
    QCOMPARE(watch.removed.size(), 0);
}

// The run thread and the writer thread write at once: exactly the counted
// frames reach the board, and it is unplugged once.
void TestVirtualHidFaults::writersOnSeveralThreadsAgreeOnTheLastFrame()
{
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 40;
    constexpr int kAfter = 50;
    VirtualHidBackend backend;
    backend.plug();
    backend.unplugAfterFrames(kAfter);
    Watch watch(backend);

    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&backend] { writeFrames(backend, kWritesEach); });
    for (std::thread &writer : writers)
        writer.join();

    QTRY_VERIFY(watch.told(kWriters * kWritesEach));
    QTRY_COMPARE(watch.removed.size(), 1);
    QCOMPARE(framesTaken(backend), kAfter);
    QCOMPARE(watch.written.size(), kAfter);
}

QTEST_GUILESS_MAIN(TestVirtualHidFaults)
#include "tst_virtualhidfaults.moc"
