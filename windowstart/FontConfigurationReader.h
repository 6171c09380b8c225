#pragma once

#include <thread>

// Reads the desktop's font configuration in a thread of its own, so that it goes on while Qt
// connects to the display: fontconfig parses every file of its configuration at the first font,
// a good part of a window's start. Made before the application, awaited before the first text.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;
    ~FontConfigurationReader();

    // Returns once the configuration is read; Qt, asking fontconfig meanwhile, would read it again.
    void Await();

private:
    std::thread reading_;
};
