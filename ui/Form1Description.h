#pragma once

#include "ControlDescription.h"

#include <vector>

// The window and its controls in creation order, which is also the order in which Enter
// looks for an enabled default button.
const forms::FormDescription& Form1Description();
const std::vector<forms::ControlDescription>& Form1Controls();
