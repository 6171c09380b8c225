/*
 * Checks the glyphs that ButtonGlyph() gives for the kinds of button, by drawing them into images
 * and looking at their pixels. The images must be coloured, differ from kind to kind, turn grey
 * when disabled and be drawn sharply on scaled screens. The tests run in the order of their
 * declaration, and the glyph icons are shared, so what one test asks for can change what a later
 * one finds.
 */
#include "Application.h"
#include "Button.h"
#include "ButtonGlyph.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace forms;

namespace {

// The size is in logical pixels: a scale of 2 gives an image of 32 by 32. All images get one
// format, since == takes images in different formats as unequal.
QImage GlyphImage(ButtonKind kind, QIcon::Mode mode = QIcon::Normal, qreal scale = 1) {
    return ButtonGlyph(kind)
        .pixmap(QSize(16, 16), scale, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels that are more than half opaque, so that faint edges from smoothing do not pass for
// a symbol.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 128;
    return inked;
}

bool HasColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgba(image.pixel(x, y));
            // Grey has a saturation of 0 and pure red one of 255. A greyish (200, 180, 180) comes
            // to about 25 and does not count as colour.
            if (pixel.alpha() > 128 && pixel.hsvSaturation() > 60)
                return true;
        }
    }
    return false;
}

} // namespace

// Lets a test column hold a ButtonKind. The macro has to stand outside all namespaces.
Q_DECLARE_METATYPE(ButtonKind)

class TestButtonGlyph : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitializeQtSettings(); }
    // First, before any other test has a glyph drawn at another size.
    void sameGlyphWhicheverSizeComesFirst();
    void eachKindHasItsOwnSymbol_data();
    void eachKindHasItsOwnSymbol();
    void customButtonsHaveNoGlyph();
    void buttonsOfAKindShareTheirGlyph();
};

void TestButtonGlyph::eachKindHasItsOwnSymbol_data() {
    QTest::addColumn<ButtonKind>("kind");
    QTest::newRow("OK") << ButtonKind::OK;
    QTest::newRow("Abort") << ButtonKind::Abort;
    QTest::newRow("Retry") << ButtonKind::Retry;
    QTest::newRow("All") << ButtonKind::All;
    QTest::newRow("Close") << ButtonKind::Close;
}

void TestButtonGlyph::eachKindHasItsOwnSymbol() {
    QFETCH(ButtonKind, kind);
    const QImage glyph = GlyphImage(kind);
    QCOMPARE(glyph.size(), QSize(16, 16));
    QVERIFY2(InkedPixels(glyph) >= 12, "the glyph is (nearly) blank");
    QVERIFY(HasColour(glyph));
    for (const ButtonKind other : {ButtonKind::OK, ButtonKind::Abort, ButtonKind::Retry,
                                   ButtonKind::All, ButtonKind::Close}) {
        if (other != kind)
            QVERIFY2(GlyphImage(other) != glyph, "two kinds show the same glyph");
    }

    // A scaled screen gets a glyph drawn at its size, not the small one stretched.
    const QImage sharp = GlyphImage(kind, QIcon::Normal, 2);
    QCOMPARE(sharp.size(), QSize(32, 32));
    QVERIFY(sharp != glyph.scaled(32, 32));

    // A disabled button's glyph is greyed.
    const QImage disabled = GlyphImage(kind, QIcon::Disabled);
    // Greying must take the colour away but leave the symbol visible, hence both checks.
    QVERIFY(InkedPixels(disabled) > 0);
    QVERIFY(!HasColour(disabled));
}

void TestButtonGlyph::customButtonsHaveNoGlyph() {
    QVERIFY(ButtonGlyph(ButtonKind::Custom).isNull());
    TBitBtn button;
    button.SetKind(ButtonKind::OK);
    // Going back to Custom has to drop the icon that the kind before it had set.
    button.SetKind(ButtonKind::Custom);
    QVERIFY(button.icon().isNull());
}

void TestButtonGlyph::buttonsOfAKindShareTheirGlyph() {
    TBitBtn first, second;
    first.SetKind(ButtonKind::Retry);
    second.SetKind(ButtonKind::Retry);
    // Icons have equal cache keys when they share their data, so this fails if a button gets a
    // glyph of its own.
    QCOMPARE(first.icon().cacheKey(), second.icon().cacheKey());
    QCOMPARE(first.text(), QStringLiteral("&Wiederholen"));
}

void TestButtonGlyph::sameGlyphWhicheverSizeComesFirst() {
    // The usual size is drawn alone until another is asked for; then every size is there, and
    // the usual one, normal or greyed out, is still the same image.
    const QImage normal = GlyphImage(ButtonKind::Abort);
    const QImage disabled = GlyphImage(ButtonKind::Abort, QIcon::Disabled);
    const QIcon glyph = ButtonGlyph(ButtonKind::Abort);
    QCOMPARE(glyph.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    QCOMPARE(glyph.availableSizes(),
             QList<QSize>({QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)}));
    QCOMPARE(GlyphImage(ButtonKind::Abort), normal);
    QCOMPARE(GlyphImage(ButtonKind::Abort, QIcon::Disabled), disabled);
    QCOMPARE(GlyphImage(ButtonKind::Abort, QIcon::Normal, 2).size(), QSize(32, 32));
}

QTEST_MAIN(TestButtonGlyph)
#include "tst_ButtonGlyph.moc"
