#pragma once

#include <QLineEdit>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

// A single-line text field. OnKeyPress sees every character a key press types first, whatever
// the modifiers, as a Windows-1252 code; setting it to 0 discards the character. Keys that type
// no character (arrows, Home, End, Delete, Shift+Insert) and text that arrives otherwise (the
// context menu's paste, the middle mouse button, a drop) are not filtered. The context menu
// names a shortcut only where the filter lets its key through.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const;
    // The field then shows the text from its start, the caret before the first character.
    void SetText(std::string_view text);

    std::function<void(char& key)> OnKeyPress;

    static constexpr int kBorderWidth = 2;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    char Filtered(char key);
    bool Refuses(const QKeySequence& shortcut);
};

} // namespace forms
