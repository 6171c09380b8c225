#include "FiveLetterBlocks.h"
#include "Form1Fixture.h"

#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <new>

using namespace fixture;

// The sanitizers bring their own operator new, which this test must not replace.
#if defined(__SANITIZE_ADDRESS__)
#define KC_OWN_OPERATOR_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KC_OWN_OPERATOR_NEW 0
#endif
#endif
#ifndef KC_OWN_OPERATOR_NEW
#define KC_OWN_OPERATOR_NEW 1
#endif

namespace {

// Armed, operator new counts the large requests and refuses the failAt-th, as an exhausted
// memory would.
struct Exhaustion {
    bool armed = false;
    int failAt = 0;
    int largeRequests = 0;
    bool failed = false;
};
Exhaustion exhaustion;

// German prose of more than 256 KiB, with the line breaks the box reads back as
// CR LF; its clean text is longer still.
QString LargeText() {
    return QString::fromUtf8("Größe 1795: die glücklichsten Tage der Menschheit.\n")
        .repeated(6'000);
}

} // namespace

#if KC_OWN_OPERATOR_NEW
namespace {

// Requests of this size are the texts of a large paste; Qt's own small objects stay below it.
constexpr std::size_t kLarge = 256 << 10;

void* Allocate(std::size_t size) {
    if (exhaustion.armed && size >= kLarge && ++exhaustion.largeRequests == exhaustion.failAt) {
        exhaustion.failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

// Memory running out inside a handler: the error box under the program's title, and the window
// goes on with the user's text and with what it shows matching its captions.
class TestAllocationFailure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void failureInsideAHandler_data();
    void failureInsideAHandler();
};

void TestAllocationFailure::initTestCase() {
    if (!KC_OWN_OPERATOR_NEW)
        QSKIP("operator new belongs to the sanitizer in this build");
    QVERIFY(!QCoreApplication::applicationName().isEmpty());
}

void TestAllocationFailure::failureInsideAHandler_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("failing");
    QTest::newRow("cleaning") << QStringList() << "BitBtn3";
    QTest::newRow("input blocks") << QStringList{"BitBtn3"} << "BitBtn1";
    QTest::newRow("encoding") << QStringList{"BitBtn3", "BitBtn6"} << "Button1";
    QTest::newRow("output blocks") << QStringList{"BitBtn3", "BitBtn6", "Button1"} << "BitBtn2";
}

void TestAllocationFailure::failureInsideAHandler() {
    QFETCH(QStringList, before);
    QFETCH(QString, failing);
    const QString pasted = LargeText();

    auto prepare = [&] {
        auto form = NewForm1();
        Paste(form->Memo1, pasted);
        for (const QString& button : before) {
            if (!ClickWithoutModalBox(Find(*form, button)))
                form.reset();
        }
        return form;
    };
    // First without a failure, to count the handler's large requests.
    int largeRequests = 0;
    {
        auto form = prepare();
        QVERIFY(form);
        exhaustion = {.armed = true};
        const bool noBox = ClickWithoutModalBox(Find(*form, failing));
        exhaustion.armed = false;
        QVERIFY(noBox);
        largeRequests = exhaustion.largeRequests;
        QVERIFY2(largeRequests > 0, "the handler made no large request: the text is too small");
        qInfo("%s makes %d large requests", qPrintable(failing), largeRequests);
    }

    // Then each of those requests in turn is the one that fails.
    for (int failAt = 1; failAt <= largeRequests; ++failAt) {
        const QByteArray attempt = "large request " + QByteArray::number(failAt) + " of " +
                                   QByteArray::number(largeRequests) + " fails";
        auto form = prepare();
        QVERIFY(form);
        const Text cleanBefore = CleanText;
        const Text outputBefore = OutputText;

        const auto box = ExpectModalBox();
        exhaustion = {.armed = true, .failAt = failAt};
        Click(Find(*form, failing));
        exhaustion.armed = false;
        QVERIFY2(exhaustion.failed, attempt);

        QTRY_VERIFY2(box->seen, attempt);
        QCOMPARE(box->title, QCoreApplication::applicationName());
        QCOMPARE(box->icon, QMessageBox::Critical);
        QVERIFY2(!box->text.isEmpty(), attempt);

        // What the window shows matches its captions and state, and the user's text is kept.
        const QString memo1 = form->Memo1->toPlainText();
        const QString memo2 = form->Memo2->toPlainText();
        if (failing == "BitBtn3") {
            // Nothing changed, so the user can simply try again.
            QVERIFY2(memo1 == pasted, attempt);
            QVERIFY2(form->BitBtn3->isEnabled() && form->BitBtn8->isEnabled(), attempt);
            QVERIFY2(!form->BitBtn1->isEnabled() && CleanText == cleanBefore, attempt);
        } else if (failing == "Button1") {
            QVERIFY2(memo2 == Q(OutputText), attempt);
            QVERIFY2(OutputText.empty() || OutputText.size() == CleanText.size(), attempt);
        } else {
            const bool input = failing == "BitBtn1";
            TBitBtn* button = input ? form->BitBtn1 : form->BitBtn2;
            const Text& text = input ? CleanText : OutputText;
            QCOMPARE(text, input ? cleanBefore : outputBefore);
            const QString shown = input ? memo1 : memo2;
            const bool blocks = button->Caption() != Cp1252("Fünfer-Blöcke");
            QVERIFY2(shown == Q(blocks ? FiveLetterBlocks(text) : text),
                     attempt + ": the box does not show what " + button->objectName().toUtf8() +
                         " says (" + Q(button->Caption()).toUtf8() + ")");
        }

        // The program goes on: the box takes typing, and a new cycle works.
        form->Memo1->moveCursor(QTextCursor::End);
        TypeText(form->Memo1, "x");
        QVERIFY2(form->Memo1->toPlainText().endsWith('x'), attempt);
        QVERIFY(ClickWithoutModalBox(form->BitBtn7));
        Paste(form->Memo1, "Hallo");
        QVERIFY(ClickWithoutModalBox(form->BitBtn3));
        QVERIFY(ClickWithoutModalBox(form->BitBtn6));
        QVERIFY(ClickWithoutModalBox(form->Button1));
        QCOMPARE(form->Memo2->toPlainText(), QString("UNYYB"));
    }
}

QTEST_MAIN(TestAllocationFailure)
#include "tst_AllocationFailure.moc"
