#pragma once

#include <QPlainTextEdit>

// The cipher text as the user types, pastes or drops it; a dropped file is handed on to be
// opened, not inserted as its name.
class CipherEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CipherEdit(QWidget* parent = nullptr);

    // Replaces the whole text as one step that the edit's undo takes back.
    void ReplaceText(const QString& text);

signals:
    void FileDropped(const QString& path);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
