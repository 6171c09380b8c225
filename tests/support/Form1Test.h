#pragma once

#include "Form1Fixture.h"

#include <QObject>

#include <memory>

// The base of the main window's tests: each test function runs on a fresh window, shown and
// active, with the program's state as at start (fixture::NewForm1), closed after it.
class Form1Test : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<TForm1> form;

protected slots:
    // A test class with more to prepare calls these from its own.
    void init();
    void cleanup();
};
