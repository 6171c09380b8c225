#include "Threads.h"

#include <QTest>

#include <sched.h>

#include <mutex>
#include <set>
#include <thread>

class TestThreads : public QObject {
    Q_OBJECT
private slots:
    void availableThreadsFollowTheAffinity();
    void workRunsOnceOnEachThread_data();
    void workRunsOnceOnEachThread();
};

// As taskset -c 0 starts a program: it may run on one core, however many the machine has.
void TestThreads::availableThreadsFollowTheAffinity() {
    cpu_set_t before;
    QCOMPARE(sched_getaffinity(0, sizeof before, &before), 0);
    QCOMPARE(AvailableThreads(), CPU_COUNT(&before));
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
    const int available = AvailableThreads();
    QCOMPARE(sched_setaffinity(0, sizeof before, &before), 0);
    QCOMPARE(available, 1);
}

void TestThreads::workRunsOnceOnEachThread_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("the calling thread alone") << 1;
    QTest::newRow("four") << 4;
}

void TestThreads::workRunsOnceOnEachThread() {
    QFETCH(int, threads);
    std::mutex mutex;
    std::multiset<std::thread::id> ran;
    RunOnThreads(threads, [&] {
        std::lock_guard lock(mutex);
        ran.insert(std::this_thread::get_id());
    });
    QCOMPARE(int(ran.size()), threads);
    QCOMPARE(int(std::set(ran.begin(), ran.end()).size()), threads);
    QCOMPARE(int(ran.count(std::this_thread::get_id())), 1);
}

QTEST_APPLESS_MAIN(TestThreads)
#include "tst_Threads.moc"
