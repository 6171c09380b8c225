#pragma once

#include <cstddef>
#include <string>

// This process's memory as Linux reports it in /proc/self/status, in bytes; 0 if unknown.
std::size_t ResidentBytes();     // VmRSS
std::size_t PeakResidentBytes(); // VmHWM, since start or the last ResetPeakResident()

// The resident part of this process's mappings of files whose path ends in the suffix, from
// /proc/self/smaps; 0 where there are none.
std::size_t MappedFileResidentBytes(const std::string& pathSuffix);
// Whether such a file is mapped, from /proc/self/maps, which is quicker to read.
bool HasMappedFile(const std::string& pathSuffix);

// Lets the peak start afresh from the present resident size, so that a peak can be taken for
// one step of a run.
bool ResetPeakResident();

constexpr double kMiB = 1024.0 * 1024.0;
