#pragma once

// Where the compiler can build AVX2 and AVX-512 loops beside the plain ones, a few operations
// carry them all and choose when they run.
#if defined(__GNUC__) && defined(__x86_64__)
#define KC_HAVE_AVX2_PATH 1
#endif

// The vector loops an operation may take, from the narrowest up: each includes the one before.
enum class VectorLoops {
    Portable,
    Avx2,
    // AVX-512 with byte permutes and byte compress (VBMI, VBMI2) and BMI2.
    Avx512,
};

// The widest loops the processor running the program can take; Portable where none are built.
VectorLoops WidestVectorLoops();

// Lets the operations take no wider loops than widest (nor wider than the processor's), so that
// tests can hold every kind to the same results. Not for use while an operation runs.
void LimitVectorLoops(VectorLoops widest);

// Whether the operations take the AVX2 loops, or the AVX-512 ones, now.
bool CpuHasAvx2();
bool CpuHasAvx512();
