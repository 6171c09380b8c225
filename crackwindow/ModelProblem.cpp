#include "ModelProblem.h"

#include "LanguageModelFile.h"

#include <QCoreApplication>

namespace {

// The reasons of the model's library that a user may meet, for the translation.
constexpr const char* kReasons[] = {
    QT_TRANSLATE_NOOP("ModelProblem", "checksum mismatch: the file is damaged"),
    QT_TRANSLATE_NOOP("ModelProblem", "language model version %s, this program reads version %s"),
    QT_TRANSLATE_NOOP("ModelProblem", "not a language model file of this program"),
    QT_TRANSLATE_NOOP("ModelProblem", "not a regular file"),
    QT_TRANSLATE_NOOP("ModelProblem", "truncated"),
};

QString Reason(const ModelFileError& error) {
    const std::string& reason = error.Reason();
    // Each flaw of the layout alone says nothing more to a user than that the file is damaged.
    if (reason.starts_with("malformed"))
        return QCoreApplication::translate("ModelProblem",
                                           "checksum mismatch: the file is damaged");
    QString text = QString::fromLocal8Bit(reason);
    for (const char* known : kReasons)
        if (reason == known)
            text = QCoreApplication::translate("ModelProblem", known);
    for (const std::string& value : error.Values())
        if (const qsizetype at = text.indexOf(QStringLiteral("%s")); at >= 0)
            text.replace(at, 2, QString::fromStdString(value));
    return text;
}

} // namespace

QString ModelProblem(const QString& path, const ModelFileError& error) {
    return QCoreApplication::translate("ModelProblem", "The letter model %1 cannot be used: %2.")
        .arg(path, Reason(error));
}
