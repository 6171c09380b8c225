/*
 * Detects the widest vector loops once and keeps the width in use in an atomic that starts there.
 * LimitVectorLoops can lower that width or raise it again, up to the detected one. The two queries
 * compare against it at each call.
 */
#include "CpuFeatures.h"

#include <algorithm>
#include <atomic>

namespace {

VectorLoops DetectVectorLoops() {
#ifdef KC_HAVE_AVX2_PATH
    // All five features are needed together; a processor with only some of them goes on to the
    // AVX2 test.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("bmi2"))
        return VectorLoops::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return VectorLoops::Avx2;
#endif
    return VectorLoops::Portable;
}

std::atomic<VectorLoops>& InUse() {
    static std::atomic<VectorLoops> inUse{WidestVectorLoops()};
    return inUse;
}

} // namespace

VectorLoops WidestVectorLoops() {
    static const VectorLoops widest = DetectVectorLoops();
    return widest;
}

void LimitVectorLoops(VectorLoops widest) {
    InUse().store(std::min(widest, WidestVectorLoops()), std::memory_order_relaxed);
}

bool CpuHasAvx2() {
    return InUse().load(std::memory_order_relaxed) >= VectorLoops::Avx2;
}

bool CpuHasAvx512() {
    return InUse().load(std::memory_order_relaxed) >= VectorLoops::Avx512;
}
