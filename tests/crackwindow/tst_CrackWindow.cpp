#include "CrackText.h"
#include "CrackWindow.h"
#include "KeyGrid.h"
#include "LateIconStyle.h"
#include "LetterChartAccessible.h"
#include "ModalBoxWatcher.h"
#include "PooledThreads.h"
#include "Program.h"
#include "TextFile.h"
#include "TitledGroup.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>

namespace {

// German prose and its cipher under the key QWERTYUIOPASD / FGHJKLZXCVBNM, as encode --preserve
// writes it.
const QString kPlain = QStringLiteral(
    "Der Mond ist aufgegangen, die goldnen Sternlein prangen am Himmel hell und klar. Der Wald "
    "steht schwarz und schweiget.\n");
const QString kCipher = QStringLiteral(
    "Mhj Dcsm xnk bzqwhwbswhs, mxh wcymshs Nkhjsyhxs vjbswhs bd Exddhy ehyy zsm tybj. Mhj Gbym "
    "nkhek noegbju zsm noeghxwhk.\n");

int Letter(QChar c) {
    return c.toUpper().unicode() - u'A';
}

// Letters as pairs written "AB NO", each two a pair.
bool MakesPairs(const Pairing& pairing, const QString& pairs) {
    for (const QString& pair : pairs.split(u' ', Qt::SkipEmptyParts))
        if (pairing[std::size_t(Letter(pair[0]))] != Letter(pair[1]))
            return false;
    return true;
}

// COUNT random letters, in words of wordLength letters where it is not 0.
QString RandomLetters(int count, std::uint32_t seed, int wordLength = 0) {
    QString letters;
    for (int k = 0; k < count; ++k) {
        seed = seed * 1103515245u + 12345u;
        letters += QChar(u'A' + int(seed >> 16) % 26);
        if (wordLength && k % wordLength == wordLength - 1)
            letters += u' ';
    }
    return letters;
}

// The darkest grey of a widget as it is drawn, 0 for black.
int Darkest(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

QString Shown(const Pairing& pairing) {
    return QString::fromLatin1(KeyOfPairing(pairing));
}

// Answers the next file dialog as a user does: goes to the path's folder, types its name into the
// name field and accepts it, as the default button does; the names the field offers as it is
// typed in, which load apart, have no say. A dialog that does not come is given up after a while,
// so that the test fails rather than waits.
void AnswerFileDialog(const QString& path) {
    auto* watcher = new QTimer(qApp);
    watcher->setInterval(20);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(watcher, &QTimer::timeout, [watcher, path, waited] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* field =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        const bool ready = field && field->isVisible();
        if (!ready && waited->elapsed() < 20000)
            return;
        watcher->stop();
        watcher->deleteLater();
        if (!ready) {
            qWarning("no file dialog came");
            return;
        }
        // In the path's folder, as a user goes there first: a name selected in the folder the
        // dialog opens in would be taken before the one typed.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QFileInfo(path).fileName());
        if (QAbstractItemView* offered = field->completer() ? field->completer()->popup() : nullptr)
            offered->hide();
        static_cast<QDialog*>(dialog)->accept();
    });
    watcher->start();
}

} // namespace

class TestCrackWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void paintsOnItsOwnThreadAlone(); // first, before anything else could start a pooled thread
    void groupIsDrawnAsAGroupBox();

    void pairingByHandKeepsAPairing_data();
    void pairingByHandKeepsAPairing();
    void lockedPairIsNotChangedByHand();
    void undecidedPairsAreDrawnPale();
    void undoAndRedoTheKey();
    void searchSolvesAndSearchesOn();
    void searchKeepsLockedPairs();
    void escapeCancelsTheSearch();
    void closingWindowEndsItsSearch();
    void otherReadingIsTakenWithOneClick();
    void verdictIsForTheSearchsKeyOnly();
    void longTextIsSearchedAllThrough();
    void knownWordThatFitsNowhereIsSaid();
    void keyAndPlainTextAreCopied();
    void plainTextAndChartAreSaved_data();
    void plainTextAndChartAreSaved();
    void failedSaveIsSaid();
    void failedOpenKeepsTypedText_data();
    void failedOpenKeepsTypedText();
    void openedFileReplacesTextUndoably();
    void fileCopiedInAFileManagerIsOpened();
    void withoutModelChartAndPairsWork();
    void chartReadsAsTable();
    void tabOrderFollowsTheWork();
    void everyControlHasAName();
    void textsAreGermanUnderGerman();
    void everyTextHasItsGerman();
    void windowRemembersItsSize();
    void modelIsReadAfterTheFirstPaint();
    void menuBarsExtensionIconIsTheStylesOwn();

private:
    void Open(const QString& modelPath);
    template <typename T> T* Child(const QString& name) const {
        T* child = window_->findChild<T*>(name);
        if (!child)
            qFatal("the window has no %s", qPrintable(name));
        return child;
    }
    KeyCell* Cell(QChar letter) const {
        return Child<KeyCell>(QStringLiteral("keyCell%1").arg(letter));
    }
    void Paste(const QString& text);
    void SetSearchTime(double seconds);
    void Crack();
    Pairing KeyNow() const { return window_->Key().pairing.value_or(Pairing{}); }

    std::unique_ptr<CrackWindow> window_;
    QTemporaryDir folder_;
};

void TestCrackWindow::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("kamasutra-chiffre-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("kamasutra-knacken"));
    QSettings().clear();
    QAccessible::installFactory(LetterChartAccessible::Factory);
}

void TestCrackWindow::Open(const QString& modelPath) {
    window_ = std::make_unique<CrackWindow>(modelPath);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTRY_VERIFY(window_->ModelReady() || !window_->ModelError().isEmpty());
}

void TestCrackWindow::init() {
    Open(QStringLiteral(KC_LANGUAGE_MODEL));
    QVERIFY(window_->ModelReady());
}

void TestCrackWindow::cleanup() {
    window_.reset();
}

void TestCrackWindow::Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    auto* cipher = Child<QPlainTextEdit>(QStringLiteral("cipherText"));
    cipher->setFocus();
    QTest::keyClick(cipher, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cipher, Qt::Key_V, Qt::ControlModifier);
}

void TestCrackWindow::SetSearchTime(double seconds) {
    auto* time = Child<QDoubleSpinBox>(QStringLiteral("searchTime"));
    time->setFocus();
    QTest::keyClick(time, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(time, QLocale().toString(seconds, 'f', 1));
    QTest::keyClick(time, Qt::Key_Tab);
    QCOMPARE(time->value(), seconds);
}

void TestCrackWindow::Crack() {
    QTest::keyClick(window_.get(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(window_->Searching());
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Searching(), 30000);
}

void TestCrackWindow::paintsOnItsOwnThreadAlone() {
    window_->grab();
    QCOMPARE(PooledThreads(), 0);
}

void TestCrackWindow::groupIsDrawnAsAGroupBox() {
    // As tall as the window's groups, whose frames are drawn band by band.
    const QSize size(300, 400);
    TitledGroup group(QStringLiteral("Geheimtext"), new QWidget);
    QGroupBox plain(QStringLiteral("Geheimtext"));
    group.resize(size);
    plain.resize(size);
    QCOMPARE(group.grab().toImage(), plain.grab().toImage());
}

void TestCrackWindow::pairingByHandKeepsAPairing_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("pairs");
    // Each step: "click X", "space X" (Space on the cell), or "type X Y" (Y typed on cell X).
    // The key starts from the plain alphabet's rows: A-N, B-O, ...
    QTest::newRow("click, then click the partner")
        << QStringList{"click A", "click B"} << QStringLiteral("AB NO");
    QTest::newRow("partner typed on a cell") << QStringList{"type C X"} << QStringLiteral("CX KP");
    QTest::newRow("small letter typed") << QStringList{"type e z"} << QStringLiteral("EZ MR");
    QTest::newRow("Space chooses, a click pairs")
        << QStringList{"space D", "click E"} << QStringLiteral("DE QR");
    QTest::newRow("the partner's old pair undone twice")
        << QStringList{"click A", "click B", "type A C"} << QStringLiteral("AC BP NO");
    QTest::newRow("a click on the chosen letter unchooses it")
        << QStringList{"click A", "click A", "click B", "click C"} << QStringLiteral("AN BC OP");
    QTest::newRow("a letter with its own partner")
        << QStringList{"type A N"} << QStringLiteral("AN BO");
}

void TestCrackWindow::pairingByHandKeepsAPairing() {
    QFETCH(QStringList, steps);
    QFETCH(QString, pairs);
    Paste(kCipher);
    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        KeyCell* cell = Cell(words[1][0].toUpper());
        if (words[0] == u"click") {
            QTest::mouseClick(cell, Qt::LeftButton);
        } else if (words[0] == u"space") {
            cell->setFocus();
            QTest::keyClick(cell, Qt::Key_Space);
        } else {
            cell->setFocus();
            QTest::keyClicks(cell, words[2]);
        }
    }
    QVERIFY(window_->Key().pairing);
    QVERIFY2(IsValidPairing(KeyNow()), qPrintable(Shown(KeyNow())));
    QVERIFY2(MakesPairs(KeyNow(), pairs), qPrintable(Shown(KeyNow())));
    // The plain text is the cipher text under the key, in its shape.
    QCOMPARE(Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText(),
             QString::fromStdString(DecodeAsWritten(KeyNow(), kCipher.toStdString())));
}

void TestCrackWindow::lockedPairIsNotChangedByHand() {
    Paste(kCipher);
    QTest::mouseClick(Cell(u'A'), Qt::LeftButton);
    QTest::mouseClick(Cell(u'B'), Qt::LeftButton);
    Cell(u'A')->setFocus();
    QTest::keyClick(Cell(u'A'), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(window_->Key().IsLocked(Letter(u'A')) && window_->Key().IsLocked(Letter(u'B')));
    const Pairing locked = KeyNow();
    // Neither the pair's letters nor a letter pairing onto them changes it.
    QTest::keyClicks(Cell(u'A'), QStringLiteral("C"));
    QTest::mouseClick(Cell(u'C'), Qt::LeftButton);
    QTest::mouseClick(Cell(u'B'), Qt::LeftButton);
    QVERIFY(KeyNow() == locked);
    QVERIFY(Cell(u'A')->accessibleDescription().contains(QStringLiteral("locked")));
    // Unlocked, it changes.
    QTest::keyClick(Cell(u'A'), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!window_->Key().IsLocked(Letter(u'A')));
    QTest::keyClicks(Cell(u'A'), QStringLiteral("C"));
    QVERIFY(MakesPairs(KeyNow(), QStringLiteral("AC")));
}

void TestCrackWindow::undecidedPairsAreDrawnPale() {
    Paste(kCipher);
    // A and F: two letters the text lacks, so the text cannot decide their pair.
    QTest::keyClick(Cell(u'A'), Qt::Key_F);
    QVERIFY(MakesPairs(KeyNow(), QStringLiteral("AF")));
    for (const QChar letter : {u'A', u'F'}) {
        QVERIFY(Cell(letter)->font().italic());
        QVERIFY2(Darkest(Cell(letter)) > Darkest(Cell(u'N')) + 40,
                 qPrintable(QStringLiteral("%1: %2 against %3")
                                .arg(letter)
                                .arg(Darkest(Cell(letter)))
                                .arg(Darkest(Cell(u'N')))));
    }
    QVERIFY(!Cell(u'N')->font().italic());
    // Decided again, they are drawn as the others are.
    QTest::keyClick(Cell(u'A'), Qt::Key_N);
    QVERIFY(!Cell(u'A')->font().italic());
    QCOMPARE(Darkest(Cell(u'A')), Darkest(Cell(u'N')));
}

void TestCrackWindow::undoAndRedoTheKey() {
    Paste(kCipher);
    Cell(u'A')->setFocus();
    QTest::keyClicks(Cell(u'A'), QStringLiteral("B"));
    const Pairing first = KeyNow();
    QTest::keyClicks(Cell(u'A'), QStringLiteral("C"));
    const Pairing second = KeyNow();
    QVERIFY(first != second);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(KeyNow() == first);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!window_->Key().pairing);
    QVERIFY(Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText().isEmpty());
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(KeyNow() == first);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(KeyNow() == second);
    // A lock is undone as a pair is.
    QTest::keyClick(focus, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(window_->Key().locked != 0);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window_->Key().locked, 0u);
    QVERIFY(KeyNow() == second);
}

void TestCrackWindow::searchSolvesAndSearchesOn() {
    Paste(kCipher);
    SetSearchTime(1);
    Crack();
    auto* plain = Child<QPlainTextEdit>(QStringLiteral("plainText"));
    QCOMPARE(plain->toPlainText(), kPlain);
    const QString verdict = Child<QLabel>(QStringLiteral("verdict"))->text();
    QVERIFY2(verdict == u"sure" || verdict == u"not sure", qPrintable(verdict));
    auto* candidates = Child<QListWidget>(QStringLiteral("candidates"));
    QVERIFY(candidates->count() >= 1 && candidates->count() <= 3);
    QVERIFY(candidates->item(0)->text().contains(Shown(KeyNow()).left(13)));
    const QRegularExpression climbs(QStringLiteral("Climbs from random keys: (\\d+)"));
    auto* details = Child<QLabel>(QStringLiteral("details"));
    const int before = climbs.match(details->text()).captured(1).toInt();
    QVERIFY2(before > 0, qPrintable(details->text()));
    // The search is undone as a change by hand is.
    QTest::keyClick(Cell(u'A'), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!window_->Key().pairing);
    QTest::keyClick(Cell(u'A'), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(plain->toPlainText(), kPlain);

    auto* searchOn = Child<QPushButton>(QStringLiteral("searchOn"));
    QVERIFY(searchOn->isEnabled());
    QTest::mouseClick(searchOn, Qt::LeftButton);
    QVERIFY(window_->Searching());
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Searching(), 30000);
    QVERIFY(climbs.match(details->text()).captured(1).toInt() > before);
    QCOMPARE(plain->toPlainText(), kPlain);
    // Another text is searched afresh, and the verdict on this one goes.
    QTest::keyClicks(Child<QPlainTextEdit>(QStringLiteral("cipherText")), QStringLiteral("x"));
    QVERIFY(!searchOn->isEnabled());
    QVERIFY(Child<QLabel>(QStringLiteral("verdict"))->text().isEmpty());
    QCOMPARE(candidates->count(), 0);
}

void TestCrackWindow::searchKeepsLockedPairs() {
    Paste(kCipher);
    // A and C are no pair of the key (A and B are); locked, the search keeps them all the same.
    Cell(u'A')->setFocus();
    QTest::keyClicks(Cell(u'A'), QStringLiteral("C"));
    QTest::keyClick(Cell(u'A'), Qt::Key_L, Qt::ControlModifier);
    SetSearchTime(0.5);
    Crack();
    QVERIFY(MakesPairs(KeyNow(), QStringLiteral("AC")));
    QVERIFY(window_->Key().IsLocked(Letter(u'A')) && window_->Key().IsLocked(Letter(u'C')));
    auto* candidates = Child<QListWidget>(QStringLiteral("candidates"));
    QVERIFY(candidates->count() > 0);
    QVERIFY(Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText() != kPlain);
    // Unlocked, the search finds the key.
    QTest::keyClick(Cell(u'A'), Qt::Key_L, Qt::ControlModifier);
    Crack();
    QCOMPARE(Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText(), kPlain);
}

void TestCrackWindow::escapeCancelsTheSearch() {
    // Random letters: no two climbs end alike, so only the clock or Esc ends the search.
    Paste(RandomLetters(4000, 12345));
    SetSearchTime(600);
    QTest::keyClick(window_.get(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(window_->Searching());
    QVERIFY(Child<QPushButton>(QStringLiteral("cancelSearch"))->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Searching(), 20000);
    QVERIFY(Child<QLabel>(QStringLiteral("details"))->text().contains(QStringLiteral("cancelled")));
    QCOMPARE(Child<QLabel>(QStringLiteral("verdict"))->text(), QStringLiteral("not sure"));
    QVERIFY(window_->Key().pairing);
}

// The window that goes while it searches stops its search's thread and waits for it: a search
// of ten minutes neither holds the closing window nor runs on into what the window held.
void TestCrackWindow::closingWindowEndsItsSearch() {
    Paste(RandomLetters(4000, 12345));
    SetSearchTime(600);
    QTest::keyClick(window_.get(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(window_->Searching());
    QElapsedTimer closing;
    closing.start();
    window_->close();
    window_.reset();
    QVERIFY2(closing.elapsed() < 60'000, "the window waited for the whole search");
}

void TestCrackWindow::otherReadingIsTakenWithOneClick() {
    // "Der Wald steht schwarz": the L, once in the text, may as well be an I.
    Paste(QStringLiteral("Mhj Gbym nkhek noegbju"));
    Crack();
    auto* other = window_->findChild<QPushButton*>(QStringLiteral("otherReading0"));
    QVERIFY2(other, "no uncertain pair");
    QCOMPARE(Child<QLabel>(QStringLiteral("verdict"))->text(), QStringLiteral("not sure"));
    const Pairing best = KeyNow();
    // Its letters are marked in the cells.
    int marked = 0;
    for (int x = 0; x < 26; ++x)
        marked += Cell(QChar(u'A' + x))->accessibleDescription().contains(u"uncertain");
    QVERIFY(marked >= 2);
    const QString plainBefore = Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText();
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(KeyNow() != best);
    QVERIFY(Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText() != plainBefore);
    QTest::keyClick(Cell(u'A'), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(KeyNow() == best);
}

// The verdict, the uncertain pairs' marks and their buttons are the key's that the search found:
// a key changed by hand has none of them, and undone back to the search's it has them again.
void TestCrackWindow::verdictIsForTheSearchsKeyOnly() {
    Paste(QStringLiteral("Mhj Gbym nkhek noegbju"));
    Crack();
    auto* verdict = Child<QLabel>(QStringLiteral("verdict"));
    auto* details = Child<QLabel>(QStringLiteral("details"));
    const auto uncertainCells = [this] {
        int marked = 0;
        for (int x = 0; x < 26; ++x)
            marked += Cell(QChar(u'A' + x))->accessibleDescription().contains(u"uncertain");
        return marked;
    };
    QCOMPARE(verdict->text(), QStringLiteral("not sure"));
    QVERIFY(window_->findChild<QPushButton*>(QStringLiteral("otherReading0")));
    QVERIFY(uncertainCells() >= 2);
    const QString said = details->text();
    const Pairing found = KeyNow();
    // A pair by hand that the search did not find: B reads as H, M reads as D.
    Cell(u'B')->setFocus();
    QTest::keyClicks(Cell(u'B'), QStringLiteral("M"));
    QVERIFY(KeyNow() != found);
    QVERIFY2(verdict->text().isEmpty(), qPrintable(verdict->text()));
    QVERIFY2(details->text().contains(QStringLiteral("changed since the search")),
             qPrintable(details->text()));
    QVERIFY(!window_->findChild<QPushButton*>(QStringLiteral("otherReading0")));
    QCOMPARE(uncertainCells(), 0);
    // The search's candidates stay, to be taken again.
    QVERIFY(Child<QListWidget>(QStringLiteral("candidates"))->count() > 0);
    QTest::keyClick(Cell(u'B'), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(KeyNow() == found);
    QCOMPARE(verdict->text(), QStringLiteral("not sure"));
    QCOMPARE(details->text(), said);
    QVERIFY(window_->findChild<QPushButton*>(QStringLiteral("otherReading0")));
    QVERIFY(uncertainCells() >= 2);
}

// A long text is searched as kamasutra solve searches it, through a sample of all of it: here its
// first 80,000 letters are random, and the German after them still gives the key.
void TestCrackWindow::longTextIsSearchedAllThrough() {
    QString text = RandomLetters(80000, 777, 7) + u'\n';
    for (int k = 0; k < 2500; ++k)
        text += kCipher;
    Paste(text);
    Crack();
    QVERIFY(Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText().endsWith(kPlain));
}

void TestCrackWindow::knownWordThatFitsNowhereIsSaid() {
    Paste(kCipher);
    auto* word = Child<QLineEdit>(QStringLiteral("knownWord"));
    word->setFocus();
    QTest::keyClicks(word, QStringLiteral("Donaudampfschifffahrtsgesellschaft"));
    QTest::keyClick(word, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!window_->Searching());
    QVERIFY(Child<QLabel>(QStringLiteral("details"))->text().contains(QStringLiteral("nowhere")));
    QVERIFY(!window_->Key().pairing);
    // A word the text holds narrows the search and finds the key.
    QTest::keyClick(word, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(word, QStringLiteral("Himmel"));
    SetSearchTime(0.5);
    Crack();
    QVERIFY(Child<QPlainTextEdit>(QStringLiteral("plainText"))->toPlainText().contains(u"Himmel"));
}

void TestCrackWindow::keyAndPlainTextAreCopied() {
    Paste(kCipher);
    auto* copyKey = Child<QPushButton>(QStringLiteral("copyKey"));
    QVERIFY(!copyKey->isEnabled());
    Cell(u'Q')->setFocus();
    QTest::keyClicks(Cell(u'Q'), QStringLiteral("A"));
    QTest::keyClicks(Cell(u'W'), QStringLiteral("S"));
    QTest::mouseClick(copyKey, Qt::LeftButton);
    const QStringList rows = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].size(), 13);
    QCOMPARE(rows[1].size(), 13);
    // The two rows as the main window's key fields and kamasutra -k take them.
    QVERIFY(PairingOfKey((rows[0] + rows[1]).toStdString()) == KeyNow());
    QTest::mouseClick(Child<QPushButton>(QStringLiteral("copyPlainText")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(DecodeAsWritten(KeyNow(), kCipher.toStdString())));
}

void TestCrackWindow::plainTextAndChartAreSaved_data() {
    QTest::addColumn<QChar>("mnemonic"); // of the File menu's entry
    QTest::addColumn<QString>("name");
    QTest::newRow("plain text") << QChar(u'p') << QStringLiteral("klartext.txt");
    QTest::newRow("chart as PNG") << QChar(u'c') << QStringLiteral("chart.png");
    QTest::newRow("chart as SVG") << QChar(u'c') << QStringLiteral("chart.svg");
}

void TestCrackWindow::plainTextAndChartAreSaved() {
    QFETCH(QChar, mnemonic);
    QFETCH(QString, name);
    Paste(kCipher);
    Cell(u'Q')->setFocus();
    QTest::keyClicks(Cell(u'Q'), QStringLiteral("A"));
    const QString path = folder_.filePath(name);
    AnswerFileDialog(path);
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, mnemonic.toLatin1());
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (name.endsWith(u".txt")) {
        QCOMPARE(bytes,
                 QByteArray::fromStdString(DecodeAsWritten(KeyNow(), kCipher.toStdString())));
    } else if (name.endsWith(u".png")) {
        const QImage image = QImage::fromData(bytes, "PNG");
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 200 && image.height() > 100);
    } else {
        QVERIFY(bytes.contains("<svg"));
        QVERIFY(bytes.contains("Index of coincidence"));
    }
}

void TestCrackWindow::failedSaveIsSaid() {
    Paste(kCipher);
    Cell(u'Q')->setFocus();
    QTest::keyClicks(Cell(u'Q'), QStringLiteral("A"));
    const auto box = support::ExpectModalBox();
    QVERIFY(!window_->SavePlainText(folder_.filePath(QStringLiteral("missing/klartext.txt"))));
    QVERIFY(box->seen);
    QVERIFY2(box->text.contains(QStringLiteral("klartext.txt cannot be saved")),
             qPrintable(box->text));
}

void TestCrackWindow::failedOpenKeepsTypedText_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("throughDialog");
    const QString binary = folder_.filePath(QStringLiteral("bild.png"));
    QFile png(binary);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    png.close();
    // A file of 100 MB and one byte, holding no block on the disk.
    const QString large = folder_.filePath(QStringLiteral("gross.txt"));
    QFile big(large);
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(qint64(textinput::kLargestTextFile) + 1));
    big.close();
    QTest::newRow("missing") << folder_.filePath(QStringLiteral("fehlt.txt"))
                             << QStringLiteral("fehlt.txt cannot be read: No such file") << false;
    QTest::newRow("a folder") << folder_.path() << QStringLiteral("Is a directory") << false;
    QTest::newRow("binary") << binary << QStringLiteral("bild.png is not a text file") << false;
    QTest::newRow("binary, through the dialog")
        << binary << QStringLiteral("bild.png is not a text file") << true;
    QTest::newRow("too large") << large << QStringLiteral("larger than 100 MB") << false;
}

void TestCrackWindow::failedOpenKeepsTypedText() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFETCH(bool, throughDialog);
    auto* cipher = Child<QPlainTextEdit>(QStringLiteral("cipherText"));
    cipher->setFocus();
    QTest::keyClicks(cipher, QStringLiteral("Mein Text"));
    const auto box = support::ExpectModalBox();
    if (throughDialog) {
        AnswerFileDialog(path);
        QTest::keyClick(cipher, Qt::Key_O, Qt::ControlModifier);
    } else {
        QVERIFY(!window_->OpenFile(path));
    }
    QTRY_VERIFY(box->seen);
    QVERIFY2(box->text.contains(reason), qPrintable(box->text));
    QCOMPARE(cipher->toPlainText(), QStringLiteral("Mein Text"));
}

void TestCrackWindow::openedFileReplacesTextUndoably() {
    const QString path = folder_.filePath(QStringLiteral("geheim.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Windows-1252, as an old editor writes it: shown as written.
    file.write(QByteArray("Gr\xf6\xdf"
                          "e: ") +
               kCipher.toLatin1());
    file.close();
    auto* cipher = Child<QPlainTextEdit>(QStringLiteral("cipherText"));
    cipher->setFocus();
    QTest::keyClicks(cipher, QStringLiteral("Mein Text"));
    QVERIFY(window_->OpenFile(path));
    QCOMPARE(cipher->toPlainText(), QStringLiteral("Größe: ") + kCipher);
    QVERIFY(window_->windowTitle().contains(QStringLiteral("geheim.txt")));
    QVERIFY(window_->windowTitle().contains(QStringLiteral("knacken")));
    QTest::keyClick(cipher, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cipher->toPlainText(), QStringLiteral("Mein Text"));
}

// A file manager puts a copied file on the clipboard as its address, as a dragged one is dropped.
void TestCrackWindow::fileCopiedInAFileManagerIsOpened() {
    const QString path = folder_.filePath(QStringLiteral("brief.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kCipher.toUtf8());
    file.close();
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setText(path);
    QGuiApplication::clipboard()->setMimeData(data);
    auto* cipher = Child<QPlainTextEdit>(QStringLiteral("cipherText"));
    cipher->setFocus();
    QTest::keyClick(cipher, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cipher->toPlainText(), kCipher);
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("brief.txt")));
}

void TestCrackWindow::withoutModelChartAndPairsWork() {
    const QString missing = folder_.filePath(QStringLiteral("german.kclm"));
    Open(missing);
    QVERIFY(!window_->ModelReady());
    Paste(kCipher);
    auto* crack = Child<QPushButton>(QStringLiteral("crack"));
    QVERIFY(!crack->isEnabled());
    QTest::keyClick(window_.get(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!window_->Searching());
    auto* status = Child<QLabel>(QStringLiteral("modelStatus"));
    QVERIFY(status->isVisible());
    QVERIFY2(status->text().contains(missing) && status->text().contains(u"No such file"),
             qPrintable(status->text()));
    // The chart counts the letters, and pairs are made by hand.
    QAccessibleInterface* chart =
        QAccessible::queryAccessibleInterface(Child<QWidget>(QStringLiteral("letterChart")));
    QCOMPARE(chart->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("H"));
    QCOMPARE(chart->tableInterface()->cellAt(0, 3)->text(QAccessible::Name),
             QStringLiteral("unknown"));
    Cell(u'H')->setFocus();
    QTest::keyClicks(Cell(u'H'), QStringLiteral("E"));
    QVERIFY(MakesPairs(KeyNow(), QStringLiteral("HE")));
}

void TestCrackWindow::chartReadsAsTable() {
    Paste(kCipher);
    QAccessibleInterface* chart =
        QAccessible::queryAccessibleInterface(Child<QWidget>(QStringLiteral("letterChart")));
    QVERIFY(chart);
    QCOMPARE(chart->role(), QAccessible::Table);
    QAccessibleTableInterface* table = chart->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 26);
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(chart->childCount(), 26 * 4);
    const LetterCounts counts = ReadCrackText(kCipher.toStdString(), true).counts;
    // The most frequent letter first, with its count, share, and German's E beside it.
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("H"));
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QString::number(counts[Letter(u'H')]));
    QVERIFY(table->cellAt(0, 2)->text(QAccessible::Name).endsWith(u'%'));
    QVERIFY(table->cellAt(0, 3)->text(QAccessible::Name).startsWith(u"E "));
    QCOMPARE(table->columnDescription(1), QStringLiteral("Count"));
    QCOMPARE(table->cellAt(0, 0)->role(), QAccessible::Cell);
    QCOMPARE(table->cellAt(3, 2)->tableCellInterface()->rowIndex(), 3);
    QVERIFY(chart->text(QAccessible::Description).contains(u"Index of coincidence"));
    // Once a key stands, the plain text's letters in German's order beside them.
    Cell(u'H')->setFocus();
    QTest::keyClicks(Cell(u'H'), QStringLiteral("E"));
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->cellAt(0, 4)->text(QAccessible::Name), QStringLiteral("E"));
    QCOMPARE(table->cellAt(0, 5)->text(QAccessible::Name),
             table->cellAt(0, 2)->text(QAccessible::Name));
}

void TestCrackWindow::tabOrderFollowsTheWork() {
    Paste(kCipher);
    Cell(u'A')->setFocus();
    QTest::keyClicks(Cell(u'A'), QStringLiteral("B"));
    Child<QWidget>(QStringLiteral("cipherText"))->setFocus();
    QStringList order;
    for (int k = 0; k < 38; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QStringList expected = {"knownWord", "useWordBreaks", "searchTime", "crack"};
    for (const QChar c : Shown(KeyNow()))
        expected << QStringLiteral("keyCell%1").arg(c);
    expected << "lockPair"
             << "plainText"
             << "candidates"
             << "copyKey"
             << "copyPlainText"
             << "letterChart"
             << "cipherText"
             << "knownWord";
    QCOMPARE(order, expected);
}

void TestCrackWindow::everyControlHasAName() {
    Paste(kCipher);
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) ||
            qobject_cast<QMenu*>(widget) || widget->objectName().startsWith(u"qt_"))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->metaObject()->className() + (u' ' + widget->objectName())));
    }
}

void TestCrackWindow::textsAreGermanUnderGerman() {
    InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
    Open(QStringLiteral(KC_LANGUAGE_MODEL));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Kamasutra-Chiffre knacken"));
    QCOMPARE(Child<QPushButton>(QStringLiteral("crack"))->text(), QStringLiteral("Knacken"));
    QCOMPARE(Child<QPushButton>(QStringLiteral("searchOn"))->text(),
             QStringLiteral("weiter suchen"));
    QCOMPARE(Child<QPushButton>(QStringLiteral("copyKey"))->text(),
             QStringLiteral("Schlüssel kopieren"));
    QCOMPARE(Child<QCheckBox>(QStringLiteral("useWordBreaks"))->text(),
             QStringLiteral("&Wortgrenzen nutzen"));
    Paste(kCipher);
    Cell(u'A')->setFocus();
    QTest::keyClicks(Cell(u'A'), QStringLiteral("B"));
    QCOMPARE(Cell(u'A')->accessibleName(), QStringLiteral("A, gepaart mit B"));
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Under any other language, English.
    Open(QStringLiteral(KC_LANGUAGE_MODEL));
    QCOMPARE(Child<QPushButton>(QStringLiteral("crack"))->text(), QStringLiteral("Crack"));
}

void TestCrackWindow::everyTextHasItsGerman() {
    QFile file(QStringLiteral(KC_TRANSLATION));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            QVERIFY2(type.isEmpty(), qPrintable(type + QStringLiteral(": ") + source));
            QVERIFY2(!xml.readElementText().isEmpty(), qPrintable(source));
            ++messages;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 50);
    // The German the program loads is built from it.
    QTranslator built;
    QVERIFY(built.load(QStringLiteral(":/i18n/kamasutra-knacken_de.qm")));
    QCOMPARE(built.translate("CrackWindow", "Crack"), QStringLiteral("Knacken"));
}

void TestCrackWindow::windowRemembersItsSize() {
    window_->resize(1017, 733);
    QTRY_COMPARE(window_->size(), QSize(1017, 733));
    window_->close();
    Open(QStringLiteral(KC_LANGUAGE_MODEL));
    QCOMPARE(window_->size(), QSize(1017, 733));
}

namespace {

// Notes whether the window's letter model was ready at its first paint.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(CrackWindow& window) : window_(window) { window.installEventFilter(this); }
    bool painted = false, modelReady = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            modelReady = window_.ModelReady();
        }
        return false;
    }

private:
    CrackWindow& window_;
};

} // namespace

void TestCrackWindow::modelIsReadAfterTheFirstPaint() {
    CrackWindow window(QStringLiteral(KC_LANGUAGE_MODEL));
    FirstPaint first(window);
    // What was queued before the window shows runs: the model waits for the paint.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!window.ModelReady());
    window.show();
    QTRY_VERIFY(first.painted);
    QVERIFY(!first.modelReady);
    QTRY_VERIFY(window.ModelReady());
}

void TestCrackWindow::menuBarsExtensionIconIsTheStylesOwn() {
    // The icon read when it is first drawn is the base style's, pixel for pixel, at each size.
    QStyle* fusion = QStyleFactory::create(QStringLiteral("fusion"));
    QVERIFY(fusion);
    const QIcon own = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const LateIconStyle late(fusion);
    for (const auto icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon base = fusion->standardIcon(icon);
        const QIcon drawnLate = late.standardIcon(icon);
        QVERIFY(!drawnLate.isNull());
        for (const int side : {8, 16, 32}) {
            QCOMPARE(drawnLate.actualSize(QSize(side, side)), base.actualSize(QSize(side, side)));
            QCOMPARE(drawnLate.pixmap(side, side).toImage(), base.pixmap(side, side).toImage());
            QCOMPARE(drawnLate.pixmap(QSize(side, side), 2.0).toImage(),
                     base.pixmap(QSize(side, side), 2.0).toImage());
        }
    }
    QVERIFY(!own.isNull());
    // Other icons are the base style's as they are.
    QCOMPARE(late.standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage(),
             fusion->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage());
}

QTEST_MAIN(TestCrackWindow)
#include "tst_CrackWindow.moc"
