#include "kiv.chart/opaquecopy.h"

#include <immintrin.h>

#include <QRect>
#include <cstdint>

namespace kiv::chart {

namespace {

// Alpha is 0 or 255: its top bit spread over the word selects the pixel.
void copyOpaqueRowPlain(const std::uint32_t* from, std::uint32_t* to, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t pixel = from[i];
        const std::uint32_t opaque =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(pixel) >> 31);
        to[i] = (pixel & opaque) | (to[i] & ~opaque);
    }
}

// Eight pixels at a time: a clear group is not written, any other replaces the target's group
// by it where its pixels are opaque (an alpha of 255 sets each pixel's top bit, which selects)
// and is written whole. A masked store would not read the target, but on some processors it
// takes many times a plain store's time, and a dense plot has a group of its own in most.
__attribute__((target("avx2"))) void copyOpaqueRowWide(const std::uint32_t* from, std::uint32_t* to,
                                                       int n) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        if (_mm256_testz_si256(pixels, alpha)) continue;
        auto* target = reinterpret_cast<__m256i*>(to + i);
        const __m256 under = _mm256_castsi256_ps(_mm256_loadu_si256(target));
        const __m256 over = _mm256_castsi256_ps(pixels);
        _mm256_storeu_si256(target, _mm256_castps_si256(_mm256_blendv_ps(under, over, over)));
    }
    copyOpaqueRowPlain(from + i, to + i, n - i);
}

using CopyRow = void (*)(const std::uint32_t*, std::uint32_t*, int);

CopyRow rowCopier() {
    static const CopyRow chosen =
        __builtin_cpu_supports("avx2") ? copyOpaqueRowWide : copyOpaqueRowPlain;
    return chosen;
}

// Whether every pixel's alpha is 0 or 255: one loop, compiled twice (the wide copy lets the
// compiler use AVX2) and chosen once, as the copy is; not an ifunc, whose resolver runs before
// a sanitizer's runtime is up.
__attribute__((always_inline)) inline bool rowOpaqueOrClearLoop(const std::uint32_t* row, int n) {
    std::uint32_t partial = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t alpha = row[i] >> 24;
        partial |= static_cast<std::uint32_t>(alpha != 0 && alpha != 255);
    }
    return partial == 0;
}

bool rowOpaqueOrClearPlain(const std::uint32_t* row, int n) {
    return rowOpaqueOrClearLoop(row, n);
}

__attribute__((target("avx2"))) bool rowOpaqueOrClearWide(const std::uint32_t* row, int n) {
    return rowOpaqueOrClearLoop(row, n);
}

using CheckRow = bool (*)(const std::uint32_t*, int);

CheckRow rowChecker() {
    static const CheckRow chosen =
        __builtin_cpu_supports("avx2") ? rowOpaqueOrClearWide : rowOpaqueOrClearPlain;
    return chosen;
}

}  // namespace

bool opaqueOrClear(const QImage& image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied) return false;
    const CheckRow rowOpaqueOrClear = rowChecker();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        if (!rowOpaqueOrClear(row, image.width())) return false;
    }
    return true;
}

bool takesOpaqueCopies(const QImage& target) {
    switch (target.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;
        default:
            return false;
    }
}

void copyOpaquePixels(const QImage& image, QImage& target, const QPoint& at,
                      const QRegion& within) {
    const QRegion inside = within & QRect(at, image.size()) & target.rect();
    if (inside.isEmpty()) return;
    const CopyRow copyRow = rowCopier();
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (const QRect& rect : inside) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* from =
                reinterpret_cast<const std::uint32_t*>(image.constScanLine(y - at.y())) +
                (rect.left() - at.x());
            auto* to = reinterpret_cast<std::uint32_t*>(bits + y * stride) + rect.left();
            copyRow(from, to, rect.width());
        }
    }
}

}  // namespace kiv::chart
