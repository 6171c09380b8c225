#pragma once

#include <string>
#include <vector>

namespace cli {

// The descriptors the program reads and writes.
struct Streams {
    int in = 0;
    int out = 1;
    int err = 2;
};

// Runs kamasutra with the arguments after the program's name and returns its exit status: 0
// done, 1 an input or the output failed, 2 a wrong option or key. Closes streams.out at the end,
// which is the last write that can fail.
int RunProgram(const std::vector<std::string>& arguments, const Streams& streams = {});

} // namespace cli
