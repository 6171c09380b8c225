#pragma once

#include <QString>

class ModelFileError;

// Why the letter model at path cannot be used, in the user's words: the model's library gives
// its reasons in English.
QString ModelProblem(const QString& path, const ModelFileError& error);
