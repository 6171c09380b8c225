#pragma once

#include <cstddef>

// This process's memory as Linux reports it in /proc/self/status, in bytes; 0 if unknown.
std::size_t ResidentBytes();     // VmRSS
std::size_t PeakResidentBytes(); // VmHWM, since start or the last ResetPeakResident()

// Lets the peak start afresh from the present resident size, so that a peak can be taken for
// one step of a run.
bool ResetPeakResident();

constexpr double kMiB = 1024.0 * 1024.0;
