#include "RunKamasutra.h"

#include "Program.h"

#include <QFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// A file without a name that a descriptor of the program can point at.
class Scratch {
public:
    Scratch() : file_(std::tmpfile()) {
        if (!file_)
            qFatal("no temporary file");
    }
    ~Scratch() { std::fclose(file_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    int fd() const { return fileno(file_); }

    QByteArray Read() const {
        QByteArray bytes;
        ::lseek(fd(), 0, SEEK_SET);
        char buffer[65536];
        ssize_t got;
        while ((got = ::read(fd(), buffer, sizeof buffer)) > 0)
            bytes.append(buffer, got);
        return bytes;
    }

private:
    std::FILE* file_;
};

} // namespace

Ran RunKamasutra(const std::vector<std::string>& arguments, const QByteArray& input) {
    Scratch in, out, err;
    if (::write(in.fd(), input.constData(), std::size_t(input.size())) != input.size())
        qFatal("could not write the standard input");
    ::lseek(in.fd(), 0, SEEK_SET);
    // The program closes its standard output at the end, so it gets a descriptor of its own.
    Ran ran = RunKamasutraOn(arguments, in.fd(), ::dup(out.fd()));
    ran.out = out.Read();
    return ran;
}

Ran RunKamasutraOn(const std::vector<std::string>& arguments, int in, int out) {
    Scratch err;
    Ran ran;
    ran.status = cli::RunProgram(arguments, {in, out, err.fd()});
    ran.err = err.Read();
    return ran;
}

void WriteFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("could not write %s", path.c_str());
}
