#pragma once

#include "CpuFeatures.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(VectorLoops)

// A test's global data: each of its functions runs once with every kind of vector loop this
// processor can take, the portable loops included, so that all of them are held to the same
// results. The test class calls these from initTestCase_data() and init().
inline void AddEveryVectorLoop() {
    QTest::addColumn<VectorLoops>("loops");
    QTest::newRow("portable") << VectorLoops::Portable;
    if (WidestVectorLoops() >= VectorLoops::Avx2)
        QTest::newRow("AVX2") << VectorLoops::Avx2;
    if (WidestVectorLoops() >= VectorLoops::Avx512)
        QTest::newRow("AVX-512") << VectorLoops::Avx512;
}

inline void UseVectorLoopOfRow() {
    QFETCH_GLOBAL(VectorLoops, loops);
    LimitVectorLoops(loops);
}
