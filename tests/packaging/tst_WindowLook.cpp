#include "ControlTable.h"
#include "Form1Test.h"
#include "ModalBoxWatcher.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <map>

using namespace fixture;

namespace {

// How often each colour occurs in a widget as it is drawn now.
std::map<QRgb, int> ColourCounts(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    return counts;
}

QRgb MostFrequent(const std::map<QRgb, int>& counts) {
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second)
            best = it;
    return best == counts.end() ? 0 : best->first;
}

QString Rect(const QRect& r) {
    return QString("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool WithinOnePixel(const QRect& actual, const QRect& expected) {
    return std::abs(actual.left() - expected.left()) <= 1 &&
           std::abs(actual.top() - expected.top()) <= 1 &&
           std::abs(actual.right() - expected.right()) <= 1 &&
           std::abs(actual.bottom() - expected.bottom()) <= 1;
}

} // namespace

// The window at 96 dots per inch, read from the live widgets: where every control is, which
// faces it draws with and in which colours.
class TestWindowLook : public Form1Test {
    Q_OBJECT
private slots:
    void windowFrame();
    void controlBounds_data();
    void controlBounds();
    void statusBar();
    void fonts_data();
    void fonts();
    void everyTextIsDrawnInALiberationFace();
    void messageBoxesAreInTheWindowFace();
    void textColours_data();
    void textColours();
    void windowFaceIsTheButtonFace();
    void textBoxScrollBarsLookLikeTheFormsOwn();

private:
    QWidget* Control(const QString& name) const;
};

QWidget* TestWindowLook::Control(const QString& name) const {
    if (name.startsWith("cell ")) {
        const int k = name.at(5).unicode() - 'A';
        if (k < 0 || k >= 26 || !LetterCells[k])
            throw std::runtime_error("no letter " + name.toStdString());
        return LetterCells[k];
    }
    if (name == "Form1")
        return form.get();
    if (name.startsWith("RadioGroup1.item"))
        return form->RadioGroup1->Item(name.back().digitValue());
    return Find(*form, name);
}

void TestWindowLook::windowFrame() {
    QCOMPARE(form->frameGeometry(), QRect(design::kOuterLeft, design::kOuterTop,
                                          design::kOuterWidth, design::kOuterHeight));
}

void TestWindowLook::controlBounds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    for (const design::Control& control : design::kControls)
        QTest::newRow(control.name) << control.name << control.parent << control.bounds;
    for (int k = 0; k < 26; ++k) {
        const QString cell = QString("cell ") + QChar('A' + k);
        QTest::newRow(qPrintable(cell)) << cell << "GroupBox3" << design::LetterCell(k);
    }
}

void TestWindowLook::controlBounds() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QWidget* control = Control(name);
    QWidget* expectedParent = parent == "Form1" ? form->Client() : Find(*form, parent);
    QCOMPARE(control->parentWidget(), expectedParent);
    QVERIFY2(design::LiesAt(control->geometry(), bounds),
             qPrintable(name + " lies at " + Rect(control->geometry()) + ", not " + Rect(bounds)));
    QVERIFY2(control->isVisible(), qPrintable(name + " is hidden"));
}

void TestWindowLook::statusBar() {
    // Along the bottom of the scrolled area, as wide as it; panels side by side.
    const QSize view = form->ScrollArea()->viewport()->size();
    const int width = std::max(design::kContentWidth, view.width());
    const int height = std::max(design::kContentHeight, view.height());
    const QRect expected(0, height - design::kStatusBarHeight, width, design::kStatusBarHeight);
    QVERIFY2(WithinOnePixel(form->StatusBar1->geometry(), expected),
             qPrintable(Rect(form->StatusBar1->geometry()) + " instead of " + Rect(expected)));
    int left = 0;
    for (int i = 0; i < 8; ++i) {
        const QRect panel = StatusPanel(*form, i)->geometry();
        const int panelWidth = i < 7 ? design::kPanelWidths[i] : width - left;
        QVERIFY2(WithinOnePixel(panel, QRect(left, 0, panelWidth, design::kStatusBarHeight)),
                 qPrintable(QString("panel %1 at %2").arg(i).arg(Rect(panel))));
        left += panelWidth;
    }
}

void TestWindowLook::fonts_data() {
    // The window is laid out in Windows faces (named in each row); where they are missing, their
    // metric-compatible Liberation twins are asked for at once.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("face");
    const QString sans = "Liberation Sans", mono = "Liberation Mono";
    QTest::newRow("window, MS Sans Serif") << "Form1" << 11 << false << false << sans;
    for (const char* name : {"GroupBox1", "GroupBox4", "BitBtn3", "BitBtn5", "Button1",
                             "StaticText2", "RadioGroup1", "RadioGroup1.item1"})
        QTest::newRow(qPrintable(QString(name) + ", window font"))
            << name << 11 << false << false << sans;
    QTest::newRow("title, Times New Roman")
        << "StaticText1" << 21 << true << true << "Liberation Serif";
    QTest::newRow("input box, Courier New") << "Memo1" << 19 << true << false << mono;
    QTest::newRow("output box, Courier New") << "Memo2" << 19 << true << false << mono;
    QTest::newRow("key field top, Courier New") << "Edit1" << 21 << true << false << mono;
    QTest::newRow("key field bottom, Courier New") << "Edit2" << 21 << true << false << mono;
    QTest::newRow("count field, Courier New") << "Edit3" << 16 << true << false << mono;
    // 12 points at 96 dots per inch.
    QTest::newRow("letter cell A, Courier New") << "cell A" << 16 << true << false << mono;
    QTest::newRow("letter cell Z, Courier New") << "cell Z" << 16 << true << false << mono;
    QTest::newRow("status bar, Segoe UI") << "StatusBar1.Panel0" << 12 << false << false << sans;
}

void TestWindowLook::fonts() {
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, face);
    QWidget* control = Control(name);
    QCOMPARE(control->font().family(), face);
    const QFontInfo info(control->font());
    QCOMPARE(info.family(), face);
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.italic(), italic);
}

void TestWindowLook::everyTextIsDrawnInALiberationFace() {
    // The window asks for Windows faces; the metric-compatible Liberation faces stand in, never
    // a fallback that would change the widths of the texts.
    QStringList others;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const QString face = QFontInfo(widget->font()).family();
        if (widget->isVisible() && !face.startsWith("Liberation "))
            others << widget->objectName() + ": " + face;
    }
    QVERIFY2(others.isEmpty(), qPrintable(others.join(", ")));
}

void TestWindowLook::messageBoxesAreInTheWindowFace() {
    // Cleaning an emptied box warns.
    Click(form->BitBtn8);
    const auto box = support::ExpectModalBox();
    Click(form->BitBtn3);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->face, QFontInfo(form->font()).family());
}

void TestWindowLook::textColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background"); // invalid: the parent's shows through
    QTest::addColumn<QString>("typed");     // typed in first, where the box starts empty
    QTest::newRow("input box: yellow on navy")
        << "Memo1" << design::kYellow << design::kNavy << QString();
    QTest::newRow("output box: yellow on maroon")
        << "Memo2" << design::kYellow << design::kMaroon << "UNYYB QRE FRVGRA";
    QTest::newRow("key field top: white on black")
        << "Edit1" << design::kWhite << design::kBlack << QString();
    QTest::newRow("key field bottom: white on black")
        << "Edit2" << design::kWhite << design::kBlack << QString();
    QTest::newRow("count field: white on black")
        << "Edit3" << design::kWhite << design::kBlack << "186";
    QTest::newRow("title: maroon") << "StaticText1" << design::kMaroon << QColor() << QString();
    QTest::newRow("letter cell A: red") << "cell A" << design::kRed << QColor() << QString();
    QTest::newRow("letter cell W: red") << "cell W" << design::kRed << QColor() << QString();
}

void TestWindowLook::textColours() {
    QFETCH(QString, name);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(QString, typed);
    QWidget* control = Control(name);
    if (!typed.isEmpty())
        QTest::keyClicks(control, typed);
    // The text area of a box, without its frame and scroll bar.
    QWidget* area = control;
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        area = box->viewport();
    const auto counts = ColourCounts(area);
    if (background.isValid()) {
        QCOMPARE(QColor(MostFrequent(counts)), background);
    }
    // Fully covered glyph pixels carry the text colour itself.
    const auto found = counts.find(text.rgb());
    const int textPixels = found == counts.end() ? 0 : found->second;
    QVERIFY2(textPixels >= 10,
             qPrintable(QString("%1 pixels of %2 in %3").arg(textPixels).arg(text.name(), name)));
}

void TestWindowLook::windowFaceIsTheButtonFace() {
    // Above Panel1 the window's own face shows, and between the two text groups the panel's.
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QImage content = form->Client()->grab(QRect(0, 0, 200, 8)).toImage();
    QCOMPARE(QColor(content.pixel(100, 4)), face);
    const QImage panel = form->Panel1->grab(QRect(740, 100, 18, 200)).toImage();
    QCOMPARE(QColor(panel.pixel(9, 100)), face);
}

// A text box's colours are its text's; its scroll bar is drawn as the form's own. The form's
// bar is given the box bar's size and state, and the two must match pixel for pixel.
void TestWindowLook::textBoxScrollBarsLookLikeTheFormsOwn() {
    form->resize(form->width(), 400);
    QScrollBar* formBar = form->ScrollArea()->verticalScrollBar();
    QTRY_VERIFY(formBar->isVisible());
    QString lines;
    for (int line = 1; line <= 100; ++line)
        lines += QString("Zeile %1\n").arg(line);
    for (TMemo* memo : {form->Memo1, form->Memo2}) {
        Paste(memo, lines);
        QScrollBar* bar = memo->verticalScrollBar();
        bar->setValue(bar->maximum() / 3);
        formBar->resize(bar->size());
        formBar->setRange(bar->minimum(), bar->maximum());
        formBar->setPageStep(bar->pageStep());
        formBar->setValue(bar->value());
        const QImage ours = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage forms = formBar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ours.size(), forms.size());
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                QVERIFY2(ours.pixel(x, y) == forms.pixel(x, y),
                         qPrintable(QString("%1 bar, pixel %2,%3: %4 against the form's %5")
                                        .arg(memo->objectName())
                                        .arg(x)
                                        .arg(y)
                                        .arg(QColor(ours.pixel(x, y)).name(),
                                             QColor(forms.pixel(x, y)).name())));
    }
}

QTEST_MAIN(TestWindowLook)
#include "tst_WindowLook.moc"
