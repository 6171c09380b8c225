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

// The same with descriptors of the test's own as standard input and output, which the program
// closes; Ran::out stays empty.
Ran RunKamasutraOn(const std::vector<std::string>& arguments, int in, int out);

// Writes a file for a test; ends the test run where it cannot.
void WriteFile(const std::string& path, const QByteArray& bytes);
