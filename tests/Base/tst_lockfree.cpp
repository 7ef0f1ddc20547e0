/*
 * Checks SpscRing, a fixed-capacity queue between one producer and one consumer thread, and
 * WakeWord, a word a thread can sleep on while it still holds a value seen earlier. The ring test
 * pushes many items through a small ring from a second thread and checks their order; the capacity
 * test checks full and empty on one thread. The WakeWord tests check that wakeAll ends a wait with
 * no deadline, and that a wait with a deadline returns by it, at once if it has already passed.
 */
#include "Base/SpscRing.h"
#include "Base/WakeWord.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

// The hand-over pieces of the real-time path. Run under ThreadSanitizer
// too, which sees every missing ordering between the two threads.
class TestLockFree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ringPassesEveryItemInOrderBetweenTwoThreads();
    void ringRefusesWhenFullAndTakesAgainOnceEmptied();
    void wakeEndsAWaitAtOnce();
    void waitEndsAtItsDeadline();
};

void TestLockFree::ringPassesEveryItemInOrderBetweenTwoThreads()
{
    // 200000 items through 64 slots make the ring wrap 3125 times and run full and empty often.
    constexpr int kItems = 200000;
    SpscRing<int, 64> ring;
    std::thread producer([&] {
        // i only advances on a successful push; a full ring makes the producer yield and retry the
        // same item.
        for (int i = 0; i < kItems;)
            if (ring.push(i))
                ++i;
            else
                std::this_thread::yield();
    });
    int expected = 0;
    bool inOrder = true;
    while (expected < kItems) {
        if (const std::optional<int> item = ring.pop()) {
            // Keeps draining after a mismatch, so the producer is never left spinning on a full
            // ring.
            inOrder = inOrder && *item == expected;
            ++expected;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    QVERIFY(inOrder);
    QVERIFY(ring.empty());
}

void TestLockFree::ringRefusesWhenFullAndTakesAgainOnceEmptied()
{
    SpscRing<int, 4> ring;
    for (int i = 0; i < 4; ++i)
        QVERIFY(ring.push(i));
    // Capacity 4: the fifth push is refused.
    QVERIFY(!ring.push(4));
    QCOMPARE(ring.pop(), std::optional<int>(0));
    // One pop frees one slot for the refused item.
    QVERIFY(ring.push(4));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(ring.pop(), std::optional<int>(i));
    // An empty ring gives nullopt.
    QCOMPARE(ring.pop(), std::nullopt);
}

void TestLockFree::wakeEndsAWaitAtOnce()
{
    WakeWord word;
    std::atomic<bool> woken{false};
    // Read before the sleeper starts, so a wake that lands before it begins waiting still ends its
    // loop, the word having changed.
    const std::uint32_t seen = word.current();
    std::thread sleeper([&] {
        // The loop guards against waitWhile returning while the word still holds the seen value.
        while (word.current() == seen)
            word.waitWhile(seen); // no deadline: only the wake ends it
        woken = true;
    });
    word.wakeAll();
    sleeper.join();
    QVERIFY(woken);
    QVERIFY(word.current() != seen);
}

void TestLockFree::waitEndsAtItsDeadline()
{
    WakeWord word;
    const auto deadline = WakeWord::Clock::now() + std::chrono::milliseconds(20);
    // Repeats the wait because waitWhile may return before the deadline; the loop ends only once
    // the clock has passed it.
    while (WakeWord::Clock::now() < deadline)
        word.waitWhile(word.current(), deadline);
    QVERIFY(WakeWord::Clock::now() >= deadline);
    // A deadline already gone returns at once instead of sleeping for ever.
    word.waitWhile(word.current(), WakeWord::Clock::now() - std::chrono::seconds(1));
}

QTEST_GUILESS_MAIN(TestLockFree)
#include "tst_lockfree.moc"
