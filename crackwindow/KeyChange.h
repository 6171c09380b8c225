#pragma once

#include "KeyState.h"

#include <QUndoCommand>

#include <functional>

// A change of the key, by hand or by the search, that can be undone: it sets the key before or
// after through apply.
class KeyChange : public QUndoCommand {
public:
    using Apply = std::function<void(const KeyState& key)>;
    KeyChange(const QString& text, KeyState before, KeyState after, Apply apply);

    void undo() override { apply_(before_); }
    void redo() override { apply_(after_); }

private:
    KeyState before_, after_;
    Apply apply_;
};
