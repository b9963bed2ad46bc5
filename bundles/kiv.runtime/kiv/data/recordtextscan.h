#pragma once
// The byte classes of the record text reader and its scans over runs of one class: blanks, word
// text, quoted text. Where SSE2 is there, 16 bytes are classed at once, so the end of a short
// run costs no mispredicted branch; the byte table decides every byte either way.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiv::data::recordtextscan {

// What a byte is to the tokenizer: a blank, a line end, word text whatever precedes it, or a
// byte with a meaning of its own (quotes, comment marks, separators, assignments, braces).
enum ByteClass : unsigned char { kBlank = 0, kLineEnd = 1, kPlain = 2, kMarked = 3 };

struct ByteClasses {
    ByteClass of[256];
    constexpr ByteClasses() : of() {
        for (int i = 0; i < 256; ++i) of[i] = kPlain;
        for (const unsigned char c : {'"', '\'', '*', '/', ',', ';', ':', '=', '{', '}'}) {
            of[c] = kMarked;
        }
        of[static_cast<unsigned char>(' ')] = kBlank;
        of[static_cast<unsigned char>('\t')] = kBlank;
        of[static_cast<unsigned char>('\r')] = kBlank;
        of[static_cast<unsigned char>('\n')] = kLineEnd;
    }
};
inline constexpr ByteClasses kByteClasses;

// How a byte after word text ends the word without the general loop: not at all (quotes and
// comment marks), taken with it (a blank, a line end, an opening brace), or left for the next
// token (separators, assignments, a closing brace).
enum WordEnd : unsigned char {
    kEndsInGeneralLoop = 0,
    kEndsAtBlank = 1,
    kEndsAtLineEnd = 2,
    kEndsBefore = 3,
    kEndsAtOpen = 4,
};

struct WordEnds {
    WordEnd of[256];
    constexpr WordEnds() : of() {
        for (int i = 0; i < 256; ++i) of[i] = kEndsInGeneralLoop;
        for (const unsigned char c : {' ', '\t', '\r'}) of[c] = kEndsAtBlank;
        of[static_cast<unsigned char>('\n')] = kEndsAtLineEnd;
        for (const unsigned char c : {',', ';', ':', '=', '}'}) of[c] = kEndsBefore;
        of[static_cast<unsigned char>('{')] = kEndsAtOpen;
    }
};
inline constexpr WordEnds kWordEnds;

inline WordEnd wordEndOf(char c) {
    return kWordEnds.of[static_cast<unsigned char>(c)];
}

inline ByteClass classOf(char c) {
    return kByteClasses.of[static_cast<unsigned char>(c)];
}

inline bool isPlainByte(char c) {
    return classOf(c) == kPlain;
}

inline bool endsQuoted(char c) {
    return c == '"' || c == '\'' || c == '\\';
}

#if defined(__SSE2__)
namespace detail {

inline __m128i load16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i equal(__m128i v, char c) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
}

// Bits of the bytes that may end word text: every byte not plain, and a few plain ones (other
// control bytes, '<') that the table then passes.
inline unsigned maybeNotPlain(const char* p) {
    const __m128i v = load16(p);
    __m128i m = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x20)), v);  // up to the space
    m = _mm_or_si128(m, _mm_or_si128(equal(v, '"'), equal(v, '\'')));
    m = _mm_or_si128(m, _mm_or_si128(equal(v, '*'), equal(v, '/')));
    m = _mm_or_si128(m, _mm_or_si128(equal(v, ','), equal(v, '{')));
    m = _mm_or_si128(m, equal(v, '}'));
    const __m128i colon = _mm_sub_epi8(v, _mm_set1_epi8(':'));  // ':' ';' '<' '='
    m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(colon, _mm_set1_epi8(3)), colon));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
}

inline unsigned blanks(__m128i v) {
    const __m128i m = _mm_or_si128(_mm_or_si128(equal(v, ' '), equal(v, '\t')), equal(v, '\r'));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
}

// A block holds few line ends: one step per set bit, where __builtin_popcount is a library call
// for a target without the popcnt instruction (the default x86-64 one).
inline unsigned countBits(unsigned bits) {
    unsigned n = 0;
    for (; bits != 0; bits &= bits - 1) ++n;
    return n;
}

}  // namespace detail
#endif

// The first byte from `at` on that is not word text, or `size`.
inline std::size_t plainEnd(const char* data, std::size_t at, std::size_t size) {
#if defined(__SSE2__)
    for (; at + 16 <= size; at += 16) {
        for (unsigned stops = detail::maybeNotPlain(data + at); stops != 0; stops &= stops - 1) {
            const std::size_t stop = at + static_cast<std::size_t>(__builtin_ctz(stops));
            if (!isPlainByte(data[stop])) return stop;
        }
    }
#endif
    while (at < size && isPlainByte(data[at])) ++at;
    return at;
}

// The first byte from `at` on that is no blank or line end, or `size`; `line` counts the line
// ends passed.
inline std::size_t blanksEnd(const char* data, std::size_t at, std::size_t size, uint32_t& line) {
#if defined(__SSE2__)
    for (; at + 16 <= size; at += 16) {
        const __m128i v = detail::load16(data + at);
        const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(detail::equal(v, '\n')));
        const unsigned other = ~(detail::blanks(v) | ends) & 0xFFFFu;
        if (other != 0) {
            const unsigned first = static_cast<unsigned>(__builtin_ctz(other));
            line += detail::countBits(ends & ((1u << first) - 1));
            return at + first;
        }
        line += detail::countBits(ends);
    }
#endif
    for (; at < size; ++at) {
        const ByteClass kind = classOf(data[at]);
        if (kind > kLineEnd) break;
        line += kind;  // one for a line end
    }
    return at;
}

// The first quote or backslash from `at` on, or `size`.
inline std::size_t quotedEnd(const char* data, std::size_t at, std::size_t size) {
#if defined(__SSE2__)
    for (; at + 16 <= size; at += 16) {
        const __m128i v = detail::load16(data + at);
        const __m128i m = _mm_or_si128(_mm_or_si128(detail::equal(v, '"'), detail::equal(v, '\'')),
                                       detail::equal(v, '\\'));
        const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(m));
        if (stops != 0) return at + static_cast<std::size_t>(__builtin_ctz(stops));
    }
#endif
    while (at < size && !endsQuoted(data[at])) ++at;
    return at;
}

}  // namespace kiv::data::recordtextscan
