#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A model file that is missing, damaged or not ours.
class ModelFileError : public std::runtime_error {
public:
    // The reason in English, each "%s" in it standing for one of values in turn; the reason as
    // written is the key to its translation, which the library leaves to the program.
    explicit ModelFileError(std::string reason, std::vector<std::string> values = {});
    const std::string& Reason() const { return reason_; }
    const std::vector<std::string>& Values() const { return values_; }

private:
    std::string reason_;
    std::vector<std::string> values_;
};
