#pragma once

#include <string>

// A text of the program: Windows-1252 bytes. Positions in the comments count from 1.
using Text = std::string;
