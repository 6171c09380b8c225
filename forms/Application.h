#pragma once

#include "FontConfigurationReader.h"

#include <QApplication>

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

namespace forms {

class TForm;

// The application object: the Qt application, its settings, the main form and the message loop.
class TApplication {
public:
    TApplication(int& argc, char** argv);

    // Creates the main form; its constructor runs the form's creation handler.
    template <class Form> void CreateForm(Form*& reference) {
        fontConfiguration_.Await();
        auto form = std::make_unique<Form>();
        reference = form.get();
        mainForm_ = std::move(form);
    }

    // The program's icon, for every window and the task bar.
    void SetIcon(const char* const xpm[]);

    // Shows the main form and runs the message loop until it is closed.
    int Run();

    ~TApplication();

private:
    // Started first, before Qt connects to the display.
    FontConfigurationReader fontConfiguration_;
    QApplication app_;
    std::unique_ptr<TForm> mainForm_;
};

// Settings every window of the program relies on: its style, and Qt's own texts in the user's
// language where Qt has them. Also for tests.
void InitializeQtSettings();

// Runs an event handler; a failure inside it is shown in an error box and the program goes on.
void Guarded(const std::function<void()>& handler);

// The error box: the failure's message under the program's title, with an error icon.
void ShowException(const std::exception& failure);

// A modal box with a text, a caption, one OK button and no icon. Texts are Windows-1252.
void MessageBox(std::string_view text, std::string_view caption);

} // namespace forms
