#include "ShownCaptions.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextStream>

namespace {

// The text a control shows, how it aligns it and in which colour role; empty where it shows none.
struct Shown {
    QString text;
    int flags = 0;
    QPalette::ColorRole role = QPalette::WindowText;
    QRect bounds; // in the control's coordinates
};

Shown ShownBy(const QWidget& control) {
    constexpr int kMnemonic = Qt::TextShowMnemonic;
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return {label->text(), int(label->alignment()), QPalette::WindowText,
                label->contentsRect()};
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return {radio->text(), Qt::AlignLeft | Qt::AlignVCenter | kMnemonic, QPalette::WindowText,
                radio->rect()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return {button->text(), Qt::AlignCenter | kMnemonic, QPalette::ButtonText, button->rect()};
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return {group->title(), Qt::AlignLeft | Qt::AlignTop | kMnemonic, QPalette::WindowText,
                group->rect()};
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return {edit->text(), Qt::AlignLeft | Qt::AlignVCenter, QPalette::Text, edit->rect()};
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&control))
        return {memo->toPlainText(), Qt::AlignLeft | Qt::AlignTop, QPalette::Text,
                memo->viewport()->geometry()};
    return {};
}

QString Escaped(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QLatin1String("\\n");
        else
            escaped += c;
    }
    return escaped;
}

QString Unescaped(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
            plain += text[i] == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : text[i];
        } else {
            plain += text[i];
        }
    }
    return plain;
}

} // namespace

std::vector<ShownCaption> ShownCaptions(const QWidget& window) {
    std::vector<ShownCaption> captions;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue;
        const Shown shown = ShownBy(*control);
        if (shown.text.isEmpty())
            continue;
        const QRect bounds(control->mapTo(&window, shown.bounds.topLeft()), shown.bounds.size());
        captions.push_back({bounds, shown.flags, control->palette().color(shown.role).rgba(),
                            control->font(), shown.text});
    }
    return captions;
}

// A line: left, top, width, height, flags, colour, the font as QFont::toString, a tab, the
// text with backslashes and line breaks escaped.
bool WriteShownCaptions(const std::vector<ShownCaption>& captions, const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    for (const ShownCaption& caption : captions) {
        const QRect& r = caption.bounds;
        out << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << ' '
            << caption.flags << ' ' << caption.color << ' ' << caption.font.toString() << '\t'
            << Escaped(caption.text) << '\n';
    }
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

bool ReadShownCaptions(const std::string& path, std::vector<ShownCaption>& captions) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            return false;
        QString head = line.left(tab);
        QTextStream fields(&head);
        int x = 0, y = 0, width = 0, height = 0;
        ShownCaption caption;
        fields >> x >> y >> width >> height >> caption.flags >> caption.color;
        fields.skipWhiteSpace();
        if (fields.status() != QTextStream::Ok || !caption.font.fromString(fields.readAll()))
            return false;
        caption.bounds = QRect(x, y, width, height);
        caption.text = Unescaped(line.mid(tab + 1));
        captions.push_back(std::move(caption));
    }
    return !captions.empty();
}
