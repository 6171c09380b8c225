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

// The text of a file written for a test, and the bytes of a file read back.
void WriteFile(const std::string& path, const QByteArray& bytes);
