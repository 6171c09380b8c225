#pragma once

#include <functional>

// The threads the process may run on (its CPU affinity, as taskset sets it), at least one.
int AvailableThreads();

// Runs work on so many threads at once, the calling thread among them, and returns when every
// one has returned.
void RunOnThreads(int threads, const std::function<void()>& work);
