#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kIcons = QStringLiteral(KC_ICON_DIR);

// The installed icons' name and the window icon they are made of, of the window tested.
QString IconName() {
    QFETCH_GLOBAL(QString, iconName);
    return iconName;
}

QImage WindowIcon() {
    QFETCH_GLOBAL(QString, windowIcon);
    return QImage(windowIcon).convertToFormat(QImage::Format_ARGB32);
}

// Two pixels look the same: both transparent, or the same opaque colour.
bool Same(QRgb a, QRgb b) {
    return qAlpha(a) == 0 ? qAlpha(b) == 0 : a == b;
}

QString Where(int x, int y) {
    return QString("pixel %1, %2").arg(x).arg(y);
}

} // namespace

// The icons a desktop shows for the program are the window's own icon, at every size.
class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data();
    void windowIconIsA16ColourImage();
    void pixelSizesScaleTheWindowIcon_data();
    void pixelSizesScaleTheWindowIcon();
    void scalableIconDrawsTheWindowIcon();
};

void TestIcons::initTestCase_data() {
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<QString>("windowIcon");
    QTest::newRow("main window") << QStringLiteral("io.github.kamasutra_chiffre.KamasutraChiffre")
                                 << QStringLiteral(KC_WINDOW_ICON);
    QTest::newRow("attack window") << QStringLiteral("io.github.kamasutra_chiffre.Knacken")
                                   << QStringLiteral(KC_CRACK_WINDOW_ICON);
}

void TestIcons::windowIconIsA16ColourImage() {
    const QImage icon = WindowIcon();
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(qAlpha(icon.pixel(x, y)) ? icon.pixel(x, y) : 0);
    QVERIFY2(colours.size() <= 16, qPrintable(QString("%1 colours").arg(colours.size())));
    QVERIFY2(colours.contains(0), "no transparent corners");
}

void TestIcons::pixelSizesScaleTheWindowIcon_data() {
    QTest::addColumn<int>("size");
    for (int size : {32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString("%1x%1").arg(size))) << size;
}

void TestIcons::pixelSizesScaleTheWindowIcon() {
    // Nearest neighbour: pixel (x, y) comes from source pixel (x * 32 / size, y * 32 / size).
    QFETCH(int, size);
    const QString file = QString("%1/%2x%2/%3.png").arg(kIcons).arg(size).arg(IconName());
    const QImage icon = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!icon.isNull(), qPrintable("cannot read " + file));
    QCOMPARE(icon.size(), QSize(size, size));
    const QImage source = WindowIcon();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            QVERIFY2(Same(icon.pixel(x, y), source.pixel(x * 32 / size, y * 32 / size)),
                     qPrintable(Where(x, y)));
}

void TestIcons::scalableIconDrawsTheWindowIcon() {
    // The drawing is squares of one pixel's height on the 32 x 32 grid; anything else in it
    // would escape this comparison, so it fails the test.
    QFile file(QString("%1/scalable/%2.svg").arg(kIcons, IconName()));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable("cannot read " + file.fileName()));
    QImage drawn(32, 32, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QXmlStreamReader svg(&file);
    int rects = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = svg.attributes();
        if (svg.name() == QLatin1String("svg")) {
            QCOMPARE(a.value("viewBox").toString(), QString("0 0 32 32"));
            continue;
        }
        QCOMPARE(svg.name().toString(), QString("rect"));
        QCOMPARE(a.size(), 5);
        const int x = a.value("x").toInt(), y = a.value("y").toInt();
        const int width = a.value("width").toInt(), height = a.value("height").toInt();
        const QColor fill(a.value("fill").toString());
        QVERIFY(fill.isValid());
        QVERIFY(x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= 32 && y + height <= 32);
        for (int py = y; py < y + height; ++py)
            for (int px = x; px < x + width; ++px)
                drawn.setPixel(px, py, fill.rgba());
        ++rects;
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QVERIFY(rects > 0);
    const QImage source = WindowIcon();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            QVERIFY2(Same(drawn.pixel(x, y), source.pixel(x, y)), qPrintable(Where(x, y)));
}

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_Icons.moc"
