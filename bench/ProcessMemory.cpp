#include "ProcessMemory.h"

#include <cctype>
#include <fstream>
#include <string>

namespace {

std::size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stoull(line.substr(field.size() + 1)) * 1024; // given in kB
    }
    return 0;
}

} // namespace

std::size_t ResidentBytes() {
    return StatusBytes("VmRSS");
}

std::size_t PeakResidentBytes() {
    return StatusBytes("VmHWM");
}

std::size_t MappedFileResidentBytes(const std::string& pathSuffix) {
    std::ifstream maps("/proc/self/smaps");
    std::size_t bytes = 0;
    bool inFile = false;
    for (std::string line; std::getline(maps, line);) {
        // A mapping's first line begins with its address range, "7f12...-7f13... r--s ...".
        const bool heading = !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                             line.find('-') < line.find(' ');
        if (heading)
            inFile =
                line.size() >= pathSuffix.size() &&
                line.compare(line.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0;
        else if (inFile && line.compare(0, 4, "Rss:") == 0)
            bytes += std::stoull(line.substr(4)) * 1024; // given in kB
    }
    return bytes;
}

bool HasMappedFile(const std::string& pathSuffix) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= pathSuffix.size() &&
            line.compare(line.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0)
            return true;
    }
    return false;
}

bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}
