#pragma once

#include <QByteArray>

#include <string>
#include <vector>

// kamasutra run in this process on the arguments after its name, with input as its standard
// input; what it wrote to standard output and error, and its exit status.
struct Ran {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Ran RunKamasutra(const std::vector<std::string>& arguments, const QByteArray& input = {});

// Writes a file for a test; ends the test run where it cannot.
void WriteFile(const std::string& path, const QByteArray& bytes);
