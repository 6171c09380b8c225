/*
 * Collects the file in pieces of up to 64 KiB and hands the text over only if zlib reports no
 * error once reading has ended.
 */
#include "GzipFile.h"

#include <zlib.h>

std::optional<std::string> ReadGzipFile(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[1 << 16];
    int read;
    while ((read = gzread(file, buffer, sizeof buffer)) > 0)
        content.append(buffer, std::size_t(read));
    int error = Z_OK;
    // Asked before gzclose, which frees the state the error is read from.
    gzerror(file, &error);
    const bool damaged = read < 0 || (error != Z_OK && error != Z_STREAM_END);
    gzclose(file);
    if (damaged)
        return std::nullopt;
    return content;
}
