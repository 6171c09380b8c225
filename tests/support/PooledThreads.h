#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// The threads of Qt's thread pool in this process, by the name the system knows them by. Qt's
// raster engine hands a tall blend to its pool in pieces and waits for them, which costs a first
// paint far more than the pixels: a window's controls blend on its own thread.
inline int PooledThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name == "Thread (pooled)";
    }
    return count;
}
