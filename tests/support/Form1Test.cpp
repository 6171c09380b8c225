/*
 * Ties the window's lifetime to Qt Test's hooks around each test function.
 */
#include "Form1Test.h"

void Form1Test::init() {
    form = fixture::NewForm1();
}

void Form1Test::cleanup() {
    form.reset();
}
