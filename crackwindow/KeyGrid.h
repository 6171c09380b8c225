#pragma once

#include "KeyState.h"

#include <QPalette>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QGridLayout;
class KeyGrid;

// One letter of the key, in its column beside its partner; a button that chooses the letter.
class KeyCell : public QToolButton {
    Q_OBJECT
public:
    KeyCell(int letter, KeyGrid* grid);
    int Letter() const { return letter_; }

    // How the cell shows its pair: locked, uncertain, not decided by the text.
    void SetMarks(bool locked, bool uncertain, bool undetermined);

    // A square twice the line's height, which holds any letter: not measured for each cell.
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int letter_;
    KeyGrid* grid_;
    bool locked_ = false, uncertain_ = false;
    // Whether the cell's colour and face show it as undetermined; none before the first marks.
    std::optional<bool> undetermined_;
};

// The key as 2 x 13 cells, each pair in a column, the smaller letter on top, as the key's two
// rows read. A pair is made by hand by choosing a letter (a click, or Space) and then its
// partner (a click on it, or typing it); typing a letter on a cell pairs the two at once.
class KeyGrid : public QWidget {
    Q_OBJECT
public:
    explicit KeyGrid(QWidget* parent = nullptr);

    // Shows the key; pairs of letters the text does not hold are marked as undetermined, and the
    // letters of uncertain (a mask) as such.
    void Show(const KeyState& key, const LetterSet& present, std::uint32_t uncertain);

    KeyCell* Cell(int letter) const { return cells_[std::size_t(letter)]; }
    // The colours a cell is drawn in: undetermined ones with the text of placeholders.
    const QPalette& CellPalette(bool undetermined) const;
    // The letter of the cell that had the focus last.
    int CurrentLetter() const { return current_; }
    // The letter chosen to be paired, or -1.
    int Chosen() const { return chosen_; }
    // The first cell in the order of the tab key, and the last.
    QWidget* First() const;
    QWidget* Last() const;

signals:
    void PairRequested(int letter, int partner);
    void LockRequested(int letter);

private:
    friend class KeyCell;
    void Clicked(int letter);
    void Typed(int letter, int partner);
    void Move(int letter, int columns, int rows);
    void Choose(int letter);

    QGridLayout* layout_;
    std::array<KeyCell*, 26> cells_{};
    // The cell of each place, row by row.
    std::array<int, 26> placed_{};
    Pairing shown_{};
    mutable std::array<QPalette, 2> cellPalettes_;
    mutable qint64 palettesOf_ = 0; // the cache key of the palette they were made from
    int chosen_ = -1;
    int current_ = 0;
};
