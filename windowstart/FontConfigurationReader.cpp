#include "FontConfigurationReader.h"

#include <fontconfig/fontconfig.h>

FontConfigurationReader::FontConfigurationReader() : reading_([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader() {
    Await();
}

void FontConfigurationReader::Await() {
    if (reading_.joinable())
        reading_.join();
}
