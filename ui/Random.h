#pragma once

// The runtime's pseudo-random generator: seeded once, uniform draws in 0..n-1.
void Randomize(); // seeds from the milliseconds since midnight (UTC)
void RandSeed(unsigned seed);
int Random(int n);
