#include "Application.h"
#include "ScrollBar.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>
#include <vector>

using namespace forms;

namespace {

struct Bars {
    ScrollBar ours;
    QScrollBar style; // painted by the style alone, whole every time

    Bars(Qt::Orientation orientation, QSize size) : ours(orientation), style(orientation) {
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&ours), &style})
            bar->resize(size);
    }
    void Apply(const std::function<void(QScrollBar&)>& change) {
        change(ours);
        change(style);
    }
};

QImage Painted(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The first column where the two images differ, for the failure message.
QString FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("pixel %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 0, 16)
                    .arg(b.pixel(x, y), 0, 16);
    return {};
}

using Change = std::function<void(QScrollBar&)>;

} // namespace

Q_DECLARE_METATYPE(Qt::Orientation)
Q_DECLARE_METATYPE(std::vector<Change>)

class TestScrollBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitializeQtSettings(); }
    void slidersMoveWithoutAWholeRepaint_data();
    void slidersMoveWithoutAWholeRepaint();
    void aChangeOfStateRepaintsTheWholeBar();
    void aPressedBarShowsThePress();
};

void TestScrollBar::slidersMoveWithoutAWholeRepaint_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<std::vector<Change>>("changes");
    QTest::addColumn<int>("wholePaints");

    const auto to = [](int value) {
        return Change([value](QScrollBar& bar) { bar.setValue(value); });
    };
    const auto maximum = [](int maximum) {
        return Change([maximum](QScrollBar& bar) { bar.setMaximum(maximum); });
    };
    // The form's bar: a long slider that moves by the width of a control's edge.
    const Change form = [](QScrollBar& bar) {
        bar.setRange(0, 103);
        bar.setPageStep(1378);
        bar.setValue(34);
    };
    // A text box's bar: a short slider over a long text.
    const Change text = [](QScrollBar& bar) {
        bar.setRange(0, 4000);
        bar.setPageStep(10);
    };
    const QSize formBar(1378, 14), textBar(14, 221);
    QTest::newRow("form bar, to either end and back")
        << Qt::Horizontal << formBar << std::vector<Change>{form, to(103), to(0), to(34), to(33)}
        << 1;
    QTest::newRow("text box bar, slider grows and shrinks")
        << Qt::Vertical << textBar
        << std::vector<Change>{text, maximum(20), maximum(0), maximum(40)} << 1;
    QTest::newRow("text box bar, slider moves by a pixel")
        << Qt::Vertical << textBar << std::vector<Change>{text, to(10), to(20), to(40), to(21)}
        << 1;
    // Nothing of the slider stays where it was: the whole bar, once.
    QTest::newRow("text box bar, slider jumps")
        << Qt::Vertical << textBar << std::vector<Change>{text, to(2000), to(4000), to(0)} << 4;
}

void TestScrollBar::slidersMoveWithoutAWholeRepaint() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(std::vector<Change>, changes);
    QFETCH(int, wholePaints);

    Bars bars(orientation, size);
    Painted(bars.ours);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        bars.Apply(changes[i]);
        const QString difference = FirstDifference(Painted(bars.ours), Painted(bars.style));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QString("after change %1: %2").arg(i).arg(difference)));
    }
    QCOMPARE(bars.ours.FullPaints(), wholePaints);
}

void TestScrollBar::aChangeOfStateRepaintsTheWholeBar() {
    Bars bars(Qt::Horizontal, QSize(300, 14));
    bars.Apply([](QScrollBar& bar) { bar.setRange(0, 100); });
    Painted(bars.ours);
    Painted(bars.ours); // nothing changed: the kept image
    QCOMPARE(bars.ours.FullPaints(), 1);

    bars.Apply([](QScrollBar& bar) { bar.setEnabled(false); });
    QCOMPARE(Painted(bars.ours), Painted(bars.style));
    QCOMPARE(bars.ours.FullPaints(), 2);

    bars.Apply([](QScrollBar& bar) { bar.resize(320, 14); });
    QCOMPARE(Painted(bars.ours), Painted(bars.style));
    QCOMPARE(bars.ours.FullPaints(), 3);
}

void TestScrollBar::aPressedBarShowsThePress() {
    Bars bars(Qt::Horizontal, QSize(300, 14));
    bars.Apply([](QScrollBar& bar) { bar.setRange(0, 100); });
    Painted(bars.ours);
    const QPoint arrow(294, 7); // the right arrow
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&bars.ours), &bars.style})
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, arrow);
    const QImage pressed = Painted(bars.style);
    QCOMPARE(Painted(bars.ours), pressed);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&bars.ours), &bars.style})
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, arrow);
    QVERIFY(Painted(bars.style) != pressed);
    QCOMPARE(Painted(bars.ours), Painted(bars.style));
}

QTEST_MAIN(TestScrollBar)
#include "tst_ScrollBar.moc"
