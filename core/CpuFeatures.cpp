#include "CpuFeatures.h"

bool CpuHasAvx2() {
#ifdef KC_HAVE_AVX2_PATH
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}
