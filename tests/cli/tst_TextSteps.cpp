/*
 * Runs the command line's text steps over a temporary file, once on one thread and once
 * overlapped, and compares the bytes that arrive. Written sets the steps on top of an output,
 * feeds them the text in pieces with a Flush where a file ends, finishes the steps, closes the
 * output and reads the file back. The serial result is the yardstick for the overlapped one. Two
 * further tests drive BackgroundJob by itself, as Start followed by Wait, with a job that throws
 * and one that is left to the destructor.
 */
#include "BackgroundJob.h"
#include "Io.h"
#include "RandomTexts.h"
#include "TextSteps.h"

#include <QTest>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// clean and encode convert a file's text on a second thread while they read and write: the
// output must be what one thread writes, whatever the pieces.
class TestTextSteps : public QObject {
    Q_OBJECT
private slots:
    void overlappedWritesWhatOneThreadWrites_data();
    void overlappedWritesWhatOneThreadWrites();
    void backgroundJobsRunInTurnOnASecondThread();
    void backgroundJobsErrorReachesTheCaller();
};

namespace {

// What the steps write for text, taken in pieces of pieceSize, a file ending after fileEnd.
std::string Written(const cli::Steps& steps, bool overlapped, const Text& text,
                    std::size_t pieceSize, std::size_t fileEnd) {
    std::FILE* file = std::tmpfile();
    if (!file)
        qFatal("no temporary file");
    {
        // The output gets a duplicate of the descriptor, so that closing it leaves file open for
        // reading back. Both descriptors share one file position, which the writing has moved to
        // the end; hence the rewind below.
        cli::Output out(::dup(fileno(file)));
        cli::TextSteps taking(steps, out, overlapped);
        for (std::size_t at = 0; at < text.size(); at += pieceSize) {
            const std::size_t end = std::min(text.size(), at + pieceSize);
            // Holds for exactly one piece if fileEnd lies from 1 to the text's length. With pieces
            // of 10 and fileEnd 20 it is the piece from 10 to 20: ten characters, Flush, then an
            // empty Take. A fileEnd of text.size() + 1 is never reached, so nothing is flushed
            // before Finish.
            if (at < fileEnd && fileEnd <= end) {
                taking.Take(std::string_view(text).substr(at, fileEnd - at));
                taking.Flush();
                taking.Take(std::string_view(text).substr(fileEnd, end - fileEnd));
            } else {
                taking.Take(std::string_view(text).substr(at, end - at));
            }
        }
        taking.Finish();
        out.Close();
    }
    std::string written;
    std::rewind(file);
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        written.append(buffer, got);
    std::fclose(file);
    return written;
}

} // namespace

void TestTextSteps::overlappedWritesWhatOneThreadWrites_data() {
    QTest::addColumn<bool>("encode");
    QTest::addColumn<int>("groupsPerLine"); // -1 for none
    QTest::addColumn<std::size_t>("pieceSize");
    QTest::newRow("clean, reads of the program") << false << -1 << cli::kReadSize;
    QTest::newRow("encode, reads of the program") << true << -1 << cli::kReadSize;
    QTest::newRow("encode in lines of groups, uneven pieces") << true << 10 << std::size_t(77777);
    QTest::newRow("clean in one line of groups, pieces larger than a hand-over")
        << false << 0 << cli::kHandOnSize + 3;
}

void TestTextSteps::overlappedWritesWhatOneThreadWrites() {
    QFETCH(bool, encode);
    QFETCH(int, groupsPerLine);
    QFETCH(std::size_t, pieceSize);
    RandomTexts random(2512);
    cli::Steps steps;
    if (encode)
        steps.table.emplace(random.properKey());
    // A negative number leaves groupsPerLine as Steps sets it up; 0 is a setting of its own and is
    // passed on.
    if (groupsPerLine >= 0)
        steps.groupsPerLine = std::size_t(groupsPerLine);
    const Text text = random.proseLike(3 * cli::kHandOnSize + 4321);
    // A file that ends in the middle of a hand-over, one that ends at its edge, and none.
    for (const std::size_t fileEnd :
         {cli::kHandOnSize + cli::kHandOnSize / 3, 2 * cli::kHandOnSize, text.size() + 1}) {
        const std::string serial = Written(steps, false, text, pieceSize, fileEnd);
        // Two empty outputs would compare equal too, so the yardstick must first have a plausible
        // length.
        QVERIFY(serial.size() > text.size() / 2);
        QCOMPARE(Written(steps, true, text, pieceSize, fileEnd), serial);
    }
    QCOMPARE(Written(steps, true, text.substr(0, 1000), pieceSize, 500),
             Written(steps, false, text.substr(0, 1000), pieceSize, 500));
}

void TestTextSteps::backgroundJobsRunInTurnOnASecondThread() {
    cli::BackgroundJob background;
    std::vector<int> done;
    std::thread::id ranOn;
    for (int job = 0; job < 100; ++job) {
        background.Start([&done, &ranOn, job] {
            done.push_back(job);
            ranOn = std::this_thread::get_id();
        });
        // done and ranOn have no lock. Waiting after each Start keeps the job's writes and this
        // thread's reads apart.
        background.Wait();
        QCOMPARE(done.size(), std::size_t(job + 1));
    }
    QVERIFY(ranOn != std::this_thread::get_id());
    for (int job = 0; job < 100; ++job)
        QCOMPARE(done[std::size_t(job)], job);
}

void TestTextSteps::backgroundJobsErrorReachesTheCaller() {
    cli::BackgroundJob background;
    background.Start([] { throw std::runtime_error("out of memory"); });
    // The exception thrown on the second thread comes out of Wait, and the same object must take
    // another job afterwards.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, background.Wait());
    bool ran = false;
    background.Start([&ran] { ran = true; });
    background.Wait();
    QVERIFY(ran);
    // A job under way when the owner goes is waited for.
    bool finished = false;
    {
        // finished is declared outside this block, so the job can still write to it while the
        // destructor waits.
        cli::BackgroundJob leaving;
        leaving.Start([&finished] {
            std::this_thread::yield();
            finished = true;
        });
    }
    QVERIFY(finished);
}

QTEST_APPLESS_MAIN(TestTextSteps)
#include "tst_TextSteps.moc"
