#include "ControlTable.h"
#include "Form1Test.h"
#include "Random.h"

#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace fixture;

namespace {

// The screen scale this run was started with (QT_SCALE_FACTOR).
double Scale() {
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

QString ScaleName() {
    return QString::number(Scale());
}

// Where a control draws a text: the room it has, whether the text starts at the room's left
// edge or is centred in it, and what comes before it on its line (a glyph and a gap).
struct TextPlace {
    QString text; // as drawn, without the access-key mark
    QFont font;
    QRect room;
    bool centred = false;
    int lead = 0;
};

// The columns a text inks, from its pen position, in the window's units: drawn at this screen
// scale, where rounding and hinting decide the last column.
struct Ink {
    double left;
    double right;
};

Ink InkOf(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const int margin = 32;
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin);
    QImage image((size * Scale()).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(Scale());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(margin, margin + metrics.ascent()), text);
    painter.end();
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != 0xFFFFFFFF) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    if (first < 0)
        return {0, 0};
    return {first / Scale() - margin, (last + 1) / Scale() - margin};
}

QString WithoutAccessMark(QString text) {
    return text.replace(QRegularExpression("&(.)"), "\\1");
}

std::optional<TextPlace> PlaceOfButton(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The glyph, a 4 px gap and the caption are centred together.
    const int lead = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return TextPlace{
        WithoutAccessMark(button->text()), button->font(),
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button), true,
        lead};
}

std::optional<TextPlace> PlaceOfRadioButton(const QRadioButton* radio) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    return TextPlace{
        WithoutAccessMark(radio->text()), radio->font(),
        radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)};
}

std::optional<TextPlace> PlaceOfGroupCaption(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    return TextPlace{WithoutAccessMark(group->title()), group->font(), group->rect(), false,
                     label.left()};
}

std::optional<TextPlace> PlaceOfLabel(const QLabel* label) {
    // The text starts inside the contents margins, but may ink into them: only the frame and
    // the widget's edge cut it off.
    const int frame = label->frameWidth();
    const QRect inside = label->rect().adjusted(frame, frame, -frame, -frame);
    QRect start = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    // A label with a frame and no indent of its own keeps half an "x" off the side it is
    // aligned to.
    int indent = label->indent();
    if (indent < 0)
        indent = frame > 0 ? label->fontMetrics().horizontalAdvance('x') / 2 : 0;
    if (label->alignment() & Qt::AlignHCenter)
        return TextPlace{label->text(), label->font(), start, true};
    if (label->alignment() & Qt::AlignRight)
        start.setRight(start.right() - indent);
    const int lead =
        start.left() - inside.left() + (label->alignment() & Qt::AlignLeft ? indent : 0);
    return TextPlace{label->text(), label->font(), inside, false, lead};
}

std::optional<TextPlace> PlaceOfField(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.state |= QStyle::State_Sunken;
    QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    // A line edit keeps 2 px left and right and 1 px above and below its text.
    room = room.marginsRemoved(field->textMargins()).adjusted(2, 1, -2, -1);
    return TextPlace{field->text(), field->font(), room};
}

std::optional<TextPlace> PlaceOf(const QWidget* widget) {
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget))
        return PlaceOfRadioButton(radio);
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return PlaceOfButton(button);
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return PlaceOfGroupCaption(group);
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return PlaceOfLabel(label);
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return PlaceOfField(field);
    return std::nullopt;
}

// Why the text does not show whole in its place, or an empty string.
QString CutOff(const TextPlace& place) {
    const Ink ink = InkOf(place.font, place.text);
    const double advance = QFontMetricsF(place.font).horizontalAdvance(place.text);
    const double start =
        place.centred ? (place.room.width() - place.lead - advance) / 2 + place.lead : place.lead;
    const double left = start + ink.left, right = start + ink.right;
    const int height = QFontMetrics(place.font).height();
    if (left >= 0 && right <= place.room.width() && height <= place.room.height())
        return {};
    return QString("inks %1 to %2 and is %3 high, has %4 x %5")
        .arg(left, 0, 'f', 1)
        .arg(right, 0, 'f', 1)
        .arg(height)
        .arg(place.room.width())
        .arg(place.room.height());
}

QString Describe(const QWidget* widget) {
    QString name = widget->objectName();
    if (name.isEmpty() && widget->parentWidget())
        name = widget->parentWidget()->objectName() + " child";
    return name;
}

QRect Rect(QWidget* widget, QWidget* in) {
    return {widget->mapTo(in, QPoint(0, 0)), widget->size()};
}

// A logical rectangle in the device pixels of a scaled picture: the pixels it covers fully.
QRect DevicePixels(const QRect& r, double scale) {
    const int left = int(std::ceil(r.left() * scale));
    const int top = int(std::ceil(r.top() * scale));
    const int right = int(std::floor((r.right() + 1) * scale)) - 1;
    const int bottom = int(std::floor((r.bottom() + 1) * scale)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// The window at the screen scale of QT_SCALE_FACTOR: the controls keep their places relative
// to each other, are drawn where they lie, and show their texts whole.
class TestWindowScales : public Form1Test {
    Q_OBJECT
private slots:
    void initTestCase();
    void screenshot();
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void boxesAreDrawnWhereTheyLie_data();
    void boxesAreDrawnWhereTheyLie();
    void choicesStayInsideTheirGroup();
    void textsAreNotCutOff_data();
    void textsAreNotCutOff();
};

void TestWindowScales::initTestCase() {
    QCOMPARE(qApp->devicePixelRatio(), Scale());
}

void TestWindowScales::screenshot() {
    const QPixmap shot = form->grab();
    QCOMPARE(shot.devicePixelRatio(), Scale());
    // The window keeps its outer size in its own units; the picture has the screen's pixels.
    QCOMPARE(form->frameGeometry().size(), QSize(design::kOuterWidth, design::kOuterHeight));
    QCOMPARE(shot.size(), (QSizeF(form->size()) * Scale()).toSize());
    const QString folder = QStringLiteral(KC_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/window-scale-" + ScaleName() + ".png";
    QVERIFY2(shot.save(file), qPrintable("cannot write " + file));
    qInfo("screenshot: %s", qPrintable(file));
}

void TestWindowScales::controlsKeepTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    for (const design::Control& control : design::kControls)
        QTest::newRow(control.name) << control.name << control.bounds;
}

void TestWindowScales::controlsKeepTheirPlaces() {
    // In the window's own units every control lies where it does at scale 1.
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    const QRect actual = Find(*form, name)->geometry();
    QVERIFY2(design::LiesAt(actual, bounds), qPrintable(QString("at %1, %2 size %3 x %4")
                                                            .arg(actual.x())
                                                            .arg(actual.y())
                                                            .arg(actual.width())
                                                            .arg(actual.height())));
    for (int k = 0; k < 26; ++k)
        QCOMPARE(LetterCells[k]->geometry(), design::LetterCell(k));
}

void TestWindowScales::boxesAreDrawnWhereTheyLie_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("background");
    QTest::newRow("input box") << "Memo1" << design::kNavy;
    QTest::newRow("output box") << "Memo2" << design::kMaroon;
    QTest::newRow("key field top") << "Edit1" << design::kBlack;
    QTest::newRow("key field bottom") << "Edit2" << design::kBlack;
    QTest::newRow("count field") << "Edit3" << design::kBlack;
}

void TestWindowScales::boxesAreDrawnWhereTheyLie() {
    // In the picture of the whole content, in screen pixels, each box's colour fills the
    // corners of its text area and stops at its outer edge.
    QFETCH(QString, name);
    QFETCH(QColor, background);
    QWidget* box = Find(*form, name);
    QWidget* content = form->Client();
    const QImage picture = content->grab().toImage();
    QCOMPARE(picture.size(), (QSizeF(content->size()) * Scale()).toSize());

    QRect area = Rect(box, content).adjusted(2, 2, -2, -2); // inside the 2 px border
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        area = Rect(memo->viewport(), content);
    const QRect inside = DevicePixels(area, Scale()).adjusted(1, 1, -1, -1);
    for (const QPoint corner :
         {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
        QVERIFY2(QColor(picture.pixel(corner)) == background,
                 qPrintable(QString("%1 at %2, %3")
                                .arg(QColor(picture.pixel(corner)).name())
                                .arg(corner.x())
                                .arg(corner.y())));
    const QRect outside = DevicePixels(Rect(box, content).adjusted(-1, -1, 1, 1), Scale());
    for (const QPoint corner :
         {outside.topLeft(), outside.topRight(), outside.bottomLeft(), outside.bottomRight()})
        QVERIFY2(QColor(picture.pixel(corner)) != background,
                 qPrintable(
                     QString("the box's colour spills to %1, %2").arg(corner.x()).arg(corner.y())));
}

void TestWindowScales::choicesStayInsideTheirGroup() {
    const QRect inside = form->RadioGroup1->contentsRect();
    QRadioButton* encode = form->RadioGroup1->Item(0);
    QRadioButton* decode = form->RadioGroup1->Item(1);
    QVERIFY(inside.contains(encode->geometry()));
    QVERIFY(inside.contains(decode->geometry()));
    QVERIFY2(encode->geometry().bottom() < decode->geometry().top(), "the choices overlap");
    QVERIFY2(encode->y() >= form->RadioGroup1->fontMetrics().height(),
             "the first choice covers the caption");
}

void TestWindowScales::textsAreNotCutOff_data() {
    QTest::addColumn<bool>("cycle");
    QTest::addColumn<bool>("widestKey");
    QTest::newRow("at start") << false << false;
    QTest::newRow("after cleaning, a drawn key, decoding and blocks") << true << false;
    QTest::newRow("a drawn key of the 13 widest letters") << true << true;
}

void TestWindowScales::textsAreNotCutOff() {
    QFETCH(bool, cycle);
    QFETCH(bool, widestKey);
    if (cycle) {
        // Every caption and status text the program changes takes its other wording. A fixed
        // seed keeps the drawn key, and so this row, the same from run to run.
        RandSeed(1795);
        Click(form->BitBtn3);
        Click(form->BitBtn5);
        Click(form->BitBtn6);
        Click(form->RadioGroup1->Item(1));
        Click(form->Button1);
        Click(form->BitBtn1);
        Click(form->BitBtn2);
        QCOMPARE(form->Button1->text(), QString("Deccode"));
        QCOMPARE(form->BitBtn2->text(), QString("Blöcke löschen"));
        QCOMPARE(StatusText(*form, 5).size(), 13);
    }
    if (widestKey) {
        // Any 13 distinct letters may make up a half of a drawn key.
        QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const QFontMetrics metrics = StatusPanel(*form, 5)->fontMetrics();
        std::sort(letters.begin(), letters.end(), [&](QChar a, QChar b) {
            return metrics.horizontalAdvance(a) > metrics.horizontalAdvance(b);
        });
        const std::string widest = letters.left(13).toStdString();
        form->StatusBar1->SetPanelText(5, widest);
        form->StatusBar1->SetPanelText(7, widest);
    }
    QStringList cut;
    int checked = 0;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const auto place = PlaceOf(widget);
        if (!widget->isVisible() || !place || place->text.isEmpty())
            continue;
        ++checked;
        if (const QString why = CutOff(*place); !why.isEmpty())
            cut << QString("%1 \"%2\" %3").arg(Describe(widget), place->text, why);
    }
    QVERIFY2(checked >= 50, qPrintable(QString("only %1 texts found").arg(checked)));
    QVERIFY2(cut.isEmpty(),
             qPrintable("cut off at scale " + ScaleName() + ":\n  " + cut.join("\n  ")));
}

QTEST_MAIN(TestWindowScales)
#include "tst_WindowScales.moc"
