#include "LetterChartAccessible.h"

#include "LetterChart.h"

#include <QLocale>

namespace {

constexpr int kCipherColumns = 4, kPlainColumns = 3;

QString Percent(double share) {
    return QLocale().toString(share * 100, 'f', 1) + QStringLiteral(" %");
}

QString LetterOf(int x) {
    return QString(QChar(u'A' + x));
}

// A cell of the chart's table.
class ChartCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ChartCell(const LetterChartAccessible* table, int row, int column)
        : table_(table), row_(row), column_(column) {}

    bool isValid() const override { return table_->isValid(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return const_cast<LetterChartAccessible*>(table_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return table_->CellText(row_, column_);
        if (t == QAccessible::Description)
            return table_->columnDescription(column_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return table_->CellRect(row_, column_); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = row_ >= table_->rowCount() || column_ >= table_->columnCount();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    const LetterChartAccessible* table_;
    int row_, column_;
};

} // namespace

LetterChartAccessible::LetterChartAccessible(LetterChart* chart)
    : QAccessibleWidget(chart, QAccessible::Table) {}

LetterChartAccessible::~LetterChartAccessible() {
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* LetterChartAccessible::Factory(const QString&, QObject* object) {
    if (auto* chart = qobject_cast<LetterChart*>(object))
        return new LetterChartAccessible(chart);
    return nullptr;
}

LetterChart* LetterChartAccessible::Chart() const {
    return static_cast<LetterChart*>(widget());
}

int LetterChartAccessible::columnCount() const {
    return kCipherColumns + (Chart()->HasPlain() ? kPlainColumns : 0);
}

QString LetterChartAccessible::columnDescription(int column) const {
    switch (column) {
    case 0:
        return LetterChart::tr("Letter");
    case 1:
        return LetterChart::tr("Count");
    case 2:
        return LetterChart::tr("Share");
    case 3:
        return LetterChart::tr("German's share at this rank");
    case 4:
        return LetterChart::tr("Plain letter");
    case 5:
        return LetterChart::tr("Its share in the plain text");
    case 6:
        return LetterChart::tr("Its share in German");
    default:
        return {};
    }
}

QString LetterChartAccessible::rowDescription(int row) const {
    return LetterChart::tr("Rank %1").arg(row + 1);
}

QString LetterChartAccessible::CellText(int row, int column) const {
    if (row < 0 || row >= 26)
        return {};
    const LetterChart* chart = Chart();
    const auto german = [&](int letter, double share) {
        return chart->HasGerman() ? QStringLiteral("%1 %2").arg(LetterOf(letter), Percent(share))
                                  : LetterChart::tr("unknown");
    };
    if (column < kCipherColumns) {
        const ChartRow r = chart->CipherRows()[std::size_t(row)];
        switch (column) {
        case 0:
            return LetterOf(r.letter);
        case 1:
            return QLocale().toString(qulonglong(r.count));
        case 2:
            return Percent(r.share);
        default:
            return german(r.germanLetter, r.germanShare);
        }
    }
    if (!chart->HasPlain())
        return {};
    const ChartRow r = chart->PlainRows()[std::size_t(row)];
    switch (column) {
    case 4:
        return LetterOf(r.letter);
    case 5:
        return Percent(r.share);
    case 6:
        return chart->HasGerman() ? Percent(r.germanShare) : LetterChart::tr("unknown");
    default:
        return {};
    }
}

int LetterChartAccessible::childCount() const {
    return rowCount() * columnCount();
}

QAccessibleInterface* LetterChartAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Cells keep their key when columns come and go, so that an interface names one cell.
    const int key = row * (kCipherColumns + kPlainColumns) + column;
    if (const auto found = cells_.constFind(key); found != cells_.constEnd())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* cell = new ChartCell(this, row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* LetterChartAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int LetterChartAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->parent() != this)
        return -1;
    const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

QAccessibleInterface* LetterChartAccessible::childAt(int x, int y) const {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (CellRect(row, column).contains(x, y))
                return cellAt(row, column);
    return nullptr;
}

QRect LetterChartAccessible::CellRect(int row, int column) const {
    // A rank's bar: its slot across the chart, the cipher text's in the top half and the plain
    // text's below it.
    const QRect chart = rect();
    const int slot = chart.width() / 26;
    const bool plain = column >= kCipherColumns;
    const int half = Chart()->HasPlain() ? chart.height() / 2 : chart.height();
    return QRect(chart.left() + slot * row, chart.top() + (plain ? half : 0), slot, half);
}

QString LetterChartAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Description)
        return Chart()->CoincidenceText();
    return QAccessibleWidget::text(t);
}

void* LetterChartAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}
