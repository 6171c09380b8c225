#include "Application.h"
#include "GroupBox.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace forms;

namespace {

QImage Painted(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of any colour channel between two images of the same size. The frame
// is a translucent picture; blended once more through the kept image it may come out a shade
// apart.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

class TestGroupBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitializeQtSettings(); }
    void looksLikeAPlainGroupBox_data();
    void looksLikeAPlainGroupBox();
};

using Change = std::function<void(QGroupBox&)>;
Q_DECLARE_METATYPE(Change)

void TestGroupBox::looksLikeAPlainGroupBox_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("framePaints");

    QTest::newRow("painted again") << Change([](QGroupBox&) {}) << 1;
    QTest::newRow("new caption") << Change([](QGroupBox& box) { box.setTitle("Ausgabetext"); })
                                 << 2;
    QTest::newRow("no caption") << Change([](QGroupBox& box) { box.setTitle(""); }) << 2;
    QTest::newRow("resized") << Change([](QGroupBox& box) { box.resize(200, 90); }) << 2;
    QTest::newRow("disabled") << Change([](QGroupBox& box) { box.setEnabled(false); }) << 2;
    QTest::newRow("new colours") << Change([](QGroupBox& box) {
        QPalette palette = box.palette();
        palette.setColor(QPalette::Window, Qt::darkCyan);
        palette.setColor(QPalette::WindowText, Qt::yellow);
        box.setPalette(palette);
    }) << 2;
}

void TestGroupBox::looksLikeAPlainGroupBox() {
    QFETCH(Change, change);
    QFETCH(int, framePaints);

    TGroupBox ours;
    QGroupBox plain;
    for (QGroupBox* box : {static_cast<QGroupBox*>(&ours), &plain}) {
        box->setTitle("Eingabetext");
        box->resize(320, 140);
    }
    QVERIFY(LargestDifference(Painted(ours), Painted(plain)) <= 1);
    change(ours);
    change(plain);
    const QImage after = Painted(ours);
    QCOMPARE(after.size(), Painted(plain).size());
    QVERIFY(LargestDifference(after, Painted(plain)) <= 1);
    QCOMPARE(ours.FramePaints(), framePaints);
}

QTEST_MAIN(TestGroupBox)
#include "tst_GroupBox.moc"
