#pragma once

#include <QAccessibleWidget>

#include <QHash>

class LetterChart;

// The chart as a screen reader reads it: a table of 26 rows, one for each rank of frequency: the
// cipher text's letter, its count and share, and German's letter and share of that rank; once a
// key stands, also the plain text's letter of German's rank, its share and German's.
class LetterChartAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit LetterChartAccessible(LetterChart* chart);
    ~LetterChartAccessible() override;

    // The factory that Qt asks for the chart's interface (QAccessible::installFactory).
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    // The text of a cell, and of a column's header.
    QString CellText(int row, int column) const;
    QString columnDescription(int column) const override;

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override { return 26; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // Where the cell of the row and column is drawn, on the screen.
    QRect CellRect(int row, int column) const;

private:
    LetterChart* Chart() const;

    // The cells' interfaces, made when first asked for and kept until the table goes.
    mutable QHash<int, QAccessible::Id> cells_;
};
