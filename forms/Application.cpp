#include "Application.h"

#include "Cp1252.h"
#include "Form.h"
#include "Style.h"
#include "StylePicture.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>

namespace forms {

TApplication::TApplication(int& argc, char** argv) : app_(argc, argv) {
    InitializeQtSettings();
}

TApplication::~TApplication() {
    // Before Qt lets its fonts go.
    fontConfiguration_.Await();
}

void TApplication::SetIcon(const char* const xpm[]) {
    QApplication::setWindowIcon(QPixmap(xpm));
}

int TApplication::Run() {
    if (mainForm_)
        mainForm_->show();
    return QApplication::exec();
}

void InitializeQtSettings() {
    QApplication::setStyle(MakeStyle());
    PreloadGroupBoxPicture();
    // Qt's own texts, such as the text boxes' menus, in the user's language; once per program.
    if (!qApp->findChild<QTranslator*>("QtTexts")) {
        auto* translator = new QTranslator(qApp);
        translator->setObjectName("QtTexts");
        if (translator->load(QLocale(), "qtbase", "_",
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
    }
}

void Guarded(const std::function<void()>& handler) {
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::bad_alloc&) {
        ShowException(std::runtime_error("Zu wenig Arbeitsspeicher für diesen Schritt."));
    } catch (const std::exception& failure) {
        ShowException(failure);
    } catch (...) {
        ShowException(std::runtime_error("Unbekannter Fehler"));
    }
}

void ShowException(const std::exception& failure) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromUtf8(failure.what()), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void MessageBox(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("MessageBox");
    box.exec();
}

} // namespace forms
