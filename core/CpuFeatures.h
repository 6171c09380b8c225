#pragma once

// Where the compiler can build AVX2 loops beside the plain ones, a few operations carry both and
// choose when they run.
#if defined(__GNUC__) && defined(__x86_64__)
#define KC_HAVE_AVX2_PATH 1
#endif

// Whether the processor running the program can take the AVX2 loops; always false where they
// are not built.
bool CpuHasAvx2();
