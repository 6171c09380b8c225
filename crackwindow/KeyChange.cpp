#include "KeyChange.h"

#include <utility>

KeyChange::KeyChange(const QString& text, KeyState before, KeyState after, Apply apply)
    : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)),
      apply_(std::move(apply)) {}
