#include "CipherEdit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QUrl>

CipherEdit::CipherEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void CipherEdit::ReplaceText(const QString& text) {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    setTextCursor(cursor);
    moveCursor(QTextCursor::Start);
}

bool CipherEdit::canInsertFromMimeData(const QMimeData* source) const {
    return (source->hasUrls() && source->urls().value(0).isLocalFile()) ||
           QPlainTextEdit::canInsertFromMimeData(source);
}

void CipherEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasUrls() && source->urls().value(0).isLocalFile()) {
        emit FileDropped(source->urls().value(0).toLocalFile());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
