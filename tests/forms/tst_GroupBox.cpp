#include "Application.h"
#include "GroupBox.h"
#include "RadioGroup.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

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

// Whether an image-format plugin's code is mapped into this process, that is, loaded.
bool ImagePluginLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/imageformats/") != std::string::npos &&
            line.find(" r-xp ") != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

class TestGroupBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitializeQtSettings(); }
    void firstPaintLoadsNoImagePlugin();
    void looksLikeAPlainGroupBox_data();
    void looksLikeAPlainGroupBox();
    void keepsTheStylesFrame_data();
    void keepsTheStylesFrame();
    void partsLieWhereFusionPutsThem_data();
    void partsLieWhereFusionPutsThem();
    void drawnAsFusionDrawsIt_data();
    void drawnAsFusionDrawsIt();
    void aChoiceIsDrawnAsAPlainGroup_data();
    void aChoiceIsDrawnAsAPlainGroup();
};

using Change = std::function<void(QGroupBox&)>;
Q_DECLARE_METATYPE(Change)

// The style's frame picture is read without asking every image-format plugin about it. Runs
// first, before anything else in this program could have loaded one.
void TestGroupBox::firstPaintLoadsNoImagePlugin() {
    QVERIFY2(!ImagePluginLoaded(), "an image-format plugin was loaded before any paint");
    TGroupBox box;
    box.setTitle("Eingabetext");
    box.resize(320, 140);
    box.grab();
    QCOMPARE(box.FramePaints(), 1);
    QVERIFY2(!ImagePluginLoaded(), "painting a group box loaded an image-format plugin");
}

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

void TestGroupBox::keepsTheStylesFrame_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("input side") << "Eingabeseite für Texte" << QSize(721, 313) << 11;
    QTest::newRow("key and control")
        << "Eingabeseite für den Key und die Programmsteuerung" << QSize(1457, 217) << 11;
    QTest::newRow("narrow, long caption") << "Arbeitsrichtung und mehr" << QSize(120, 153) << 11;
    QTest::newRow("no caption") << "" << QSize(705, 185) << 11;
    QTest::newRow("large font") << "Programmsteuerung" << QSize(300, 120) << 24;
    QTest::newRow("too small for the short way") << "Key" << QSize(40, 40) << 11;
}

void TestGroupBox::keepsTheStylesFrame() {
    // The kept frame is exactly what the style draws into an empty image, pixel for pixel.
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(int, pixelSize);
    TGroupBox box;
    QFont font = box.font();
    font.setPixelSize(pixelSize);
    box.setFont(font);
    box.setTitle(caption);
    box.resize(size);
    box.grab();
    const QImage kept = box.KeptFrameImage();
    QCOMPARE(kept.size(), size);

    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame;
    option.state &= ~QStyle::State_MouseOver;
    QImage plain(size, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::transparent);
    QPainter painter(&plain);
    box.style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
    painter.end();
    QCOMPARE(kept, plain);
}

void TestGroupBox::partsLieWhereFusionPutsThem_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("as made") << Change([](QGroupBox&) {});
    QTest::newRow("longer caption") << Change(
        [](QGroupBox& box) { box.setTitle("Eingabeseite für den Key und die Programmsteuerung"); });
    QTest::newRow("no caption") << Change([](QGroupBox& box) { box.setTitle(""); });
    QTest::newRow("larger font") << Change([](QGroupBox& box) {
        QFont font = box.font();
        font.setPixelSize(24);
        box.setFont(font);
    });
    QTest::newRow("resized") << Change([](QGroupBox& box) { box.resize(200, 90); });
    QTest::newRow("flat") << Change([](QGroupBox& box) { box.setFlat(true); });
    QTest::newRow("check box") << Change([](QGroupBox& box) { box.setCheckable(true); });
    QTest::newRow("right to left")
        << Change([](QGroupBox& box) { box.setLayoutDirection(Qt::RightToLeft); });
}

void TestGroupBox::partsLieWhereFusionPutsThem() {
    // The program's style remembers where a group's parts lie; after any change they are
    // where Fusion itself puts them.
    QFETCH(Change, change);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    TGroupBox box;
    box.setTitle("Eingabetext");
    box.resize(320, 140);
    box.grab();
    change(box);
    box.grab();
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    for (const auto part : {QStyle::SC_GroupBoxFrame, QStyle::SC_GroupBoxLabel,
                            QStyle::SC_GroupBoxCheckBox, QStyle::SC_GroupBoxContents}) {
        QCOMPARE(box.style()->subControlRect(QStyle::CC_GroupBox, &option, part, &box),
                 fusion->subControlRect(QStyle::CC_GroupBox, &option, part, &box));
    }
    QCOMPARE(box.contentsRect(), [&] {
        QGroupBox plain;
        plain.setStyle(fusion.get());
        plain.setTitle(box.title());
        plain.setFont(box.font());
        plain.setFlat(box.isFlat());
        plain.setCheckable(box.isCheckable());
        plain.setLayoutDirection(box.layoutDirection());
        plain.resize(box.size());
        return plain.contentsRect();
    }());
}

void TestGroupBox::drawnAsFusionDrawsIt_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("caption") << Change([](QGroupBox&) {});
    QTest::newRow("no caption") << Change([](QGroupBox& box) { box.setTitle(""); });
    QTest::newRow("check box") << Change([](QGroupBox& box) { box.setCheckable(true); });
    QTest::newRow("check box, ticked") << Change([](QGroupBox& box) {
        box.setCheckable(true);
        box.setChecked(true);
    });
    QTest::newRow("centred caption, check box") << Change([](QGroupBox& box) {
        box.setAlignment(Qt::AlignHCenter);
        box.setCheckable(true);
    });
    QTest::newRow("right to left, check box") << Change([](QGroupBox& box) {
        box.setLayoutDirection(Qt::RightToLeft);
        box.setCheckable(true);
    });
    QTest::newRow("flat") << Change([](QGroupBox& box) { box.setFlat(true); });
}

void TestGroupBox::drawnAsFusionDrawsIt() {
    // The program's style answers some of Fusion's questions itself while it draws a group;
    // what it draws is Fusion's to the pixel, the check box included.
    QFETCH(Change, change);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    QGroupBox ours, plain;
    plain.setStyle(fusion.get());
    for (QGroupBox* box : {&ours, &plain}) {
        box->setTitle("Eingabeseite für Texte");
        box->resize(320, 140);
        change(*box);
    }
    QCOMPARE(Painted(ours), Painted(plain));
}

void TestGroupBox::aChoiceIsDrawnAsAPlainGroup_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("direction") << "Arbeitsrichtung" << QSize(209, 153) << true;
    QTest::newRow("tall") << "Arbeitsrichtung" << QSize(180, 400) << true;
    QTest::newRow("disabled") << "Arbeitsrichtung" << QSize(209, 153) << false;
    QTest::newRow("no caption") << "" << QSize(209, 153) << true;
}

void TestGroupBox::aChoiceIsDrawnAsAPlainGroup() {
    // A group of choices draws its frame band by band; the pixels are the group's own.
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, enabled);
    TRadioGroup choice;
    QGroupBox plain;
    for (QGroupBox* box : {static_cast<QGroupBox*>(&choice), &plain}) {
        box->setTitle(caption);
        box->resize(size);
        box->setEnabled(enabled);
    }
    QCOMPARE(Painted(choice), Painted(plain));
}

QTEST_MAIN(TestGroupBox)
#include "tst_GroupBox.moc"
