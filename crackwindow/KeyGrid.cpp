#include "KeyGrid.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

QChar LetterChar(int x) {
    return QChar(u'A' + x);
}

} // namespace

KeyCell::KeyCell(int letter, KeyGrid* grid) : QToolButton(grid), letter_(letter), grid_(grid) {
    setObjectName(QStringLiteral("keyCell%1").arg(LetterChar(letter)));
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setText(LetterChar(letter));
    const int side = fontMetrics().height() * 2;
    setMinimumSize(side, side);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QToolButton::clicked, this, [this] { grid_->Clicked(letter_); });
}

void KeyCell::SetMarks(bool locked, bool uncertain, bool undetermined) {
    if (locked != locked_ || uncertain != uncertain_ || undetermined != undetermined_)
        update();
    locked_ = locked;
    uncertain_ = uncertain;
    // A new face sends the cell through the style again: only when it changes.
    if (undetermined_ == undetermined)
        return;
    undetermined_ = undetermined;
    QFont face = font();
    face.setItalic(undetermined);
    setFont(face);
}

void KeyCell::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text().toUpper();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && typed.size() == 1 && typed[0] >= u'A' && typed[0] <= u'Z') {
        grid_->Typed(letter_, typed[0].unicode() - u'A');
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        return grid_->Move(letter_, -1, 0);
    case Qt::Key_Right:
        return grid_->Move(letter_, 1, 0);
    case Qt::Key_Up:
        return grid_->Move(letter_, 0, -1);
    case Qt::Key_Down:
        return grid_->Move(letter_, 0, 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain) {
            click();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (grid_->Chosen() >= 0) {
            grid_->Choose(-1);
            return;
        }
        break;
    default:
        break;
    }
    QToolButton::keyPressEvent(event);
}

void KeyCell::focusInEvent(QFocusEvent* event) {
    grid_->current_ = letter_;
    QToolButton::focusInEvent(event);
}

void KeyCell::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The grid's shared colours: the style draws a cell's face once for all alike and reuses it.
    option.palette = grid_->CellPalette(undetermined_.value_or(false));
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = option.palette.color(QPalette::ButtonText);
    const qreal unit = height() / 8.0;
    if (locked_) {
        // A padlock in the top right corner: its body and its shackle.
        const QRectF body(width() - 3.2 * unit, 1.6 * unit, 2.2 * unit, 1.6 * unit);
        painter.setPen(QPen(ink, unit / 3));
        painter.setBrush(ink);
        painter.drawRect(body);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(body.left() + 0.4 * unit, 0.6 * unit, 1.4 * unit, 2 * unit), 0,
                        180 * 16);
    }
    if (uncertain_) {
        // A question mark in the top left corner and a dashed frame.
        QFont face = font();
        face.setPixelSize(int(2.4 * unit));
        face.setItalic(false);
        painter.setFont(face);
        painter.setPen(ink);
        painter.drawText(QRectF(unit * 0.6, 0, 3 * unit, 3 * unit), Qt::AlignCenter,
                         QStringLiteral("?"));
        painter.setPen(QPen(ink, unit / 4, Qt::DashLine));
        painter.drawRect(QRectF(rect()).adjusted(unit / 2, unit / 2, -unit / 2, -unit / 2));
    }
}

void KeyCell::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* lock = menu.addAction(KeyGrid::tr("Lock pair"));
    lock->setCheckable(true);
    lock->setChecked(locked_);
    if (menu.exec(event->globalPos()) == lock)
        emit grid_->LockRequested(letter_);
}

KeyGrid::KeyGrid(QWidget* parent) : QWidget(parent), layout_(new QGridLayout(this)) {
    layout_->setSpacing(2);
    layout_->setContentsMargins(0, 0, 0, 0);
    // The cells' face, which each takes over as it is made: once for all.
    QFont face = font();
    face.setPointSizeF(face.pointSizeF() * 1.3);
    face.setBold(true);
    setFont(face);
    for (int x = 0; x < 26; ++x)
        cells_[std::size_t(x)] = new KeyCell(x, this);
    Show({}, {}, 0);
}

const QPalette& KeyGrid::CellPalette(bool undetermined) const {
    if (palettesOf_ != palette().cacheKey()) {
        palettesOf_ = palette().cacheKey();
        cellPalettes_ = {palette(), palette()};
        cellPalettes_[1].setColor(QPalette::ButtonText, palette().color(QPalette::PlaceholderText));
    }
    return cellPalettes_[undetermined];
}

void KeyGrid::Show(const KeyState& key, const LetterSet& present, std::uint32_t uncertain) {
    shown_ = key.pairing ? *key.pairing : PlainAlphabetPairing();
    const Text rows = KeyOfPairing(shown_);
    QWidget* before = nullptr;
    for (int place = 0; place < 26; ++place) {
        const int x = rows[std::size_t(place)] - 'A';
        placed_[std::size_t(place)] = x;
        KeyCell* cell = cells_[std::size_t(x)];
        layout_->addWidget(cell, place / 13, place % 13);
        const int partner = shown_[std::size_t(x)];
        const bool undetermined = key.pairing && !IsDetermined(shown_, present, x);
        const bool doubtful = uncertain >> x & 1;
        cell->SetMarks(key.IsLocked(x), doubtful, undetermined);
        QStringList states;
        if (!key.pairing)
            states << tr("no key yet");
        if (key.IsLocked(x))
            states << tr("locked");
        if (doubtful)
            states << tr("uncertain pair");
        if (undetermined)
            states << tr("not decided by the text");
        cell->setAccessibleName(
            key.pairing ? tr("%1, paired with %2").arg(LetterChar(x), LetterChar(partner))
                        : QString(LetterChar(x)));
        cell->setAccessibleDescription(states.join(QStringLiteral(", ")));
        cell->setToolTip(cell->accessibleName() +
                         (states.isEmpty()
                              ? QString()
                              : QStringLiteral(" (%1)").arg(states.join(QStringLiteral(", ")))));
        if (before)
            setTabOrder(before, cell);
        before = cell;
    }
}

QWidget* KeyGrid::First() const {
    return cells_[std::size_t(placed_[0])];
}

QWidget* KeyGrid::Last() const {
    return cells_[std::size_t(placed_[25])];
}

void KeyGrid::Clicked(int letter) {
    if (chosen_ < 0)
        return Choose(letter);
    const int chosen = chosen_;
    Choose(-1);
    if (chosen != letter)
        emit PairRequested(chosen, letter);
}

void KeyGrid::Typed(int letter, int partner) {
    Choose(-1);
    if (partner != letter)
        emit PairRequested(letter, partner);
}

void KeyGrid::Move(int letter, int columns, int rows) {
    const int at = int(std::find(placed_.begin(), placed_.end(), letter) - placed_.begin());
    const int row = (at / 13 + rows + 2) % 2, column = (at % 13 + columns + 13) % 13;
    cells_[std::size_t(placed_[std::size_t(row * 13 + column)])]->setFocus(Qt::TabFocusReason);
}

void KeyGrid::Choose(int letter) {
    chosen_ = letter;
    for (KeyCell* cell : cells_)
        cell->setChecked(cell->Letter() == letter);
}
