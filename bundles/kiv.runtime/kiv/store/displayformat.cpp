/*
 * Compiles a display pattern into a byte program and replays it over typed arguments. A state
 * machine walks the pattern and writes tagged items for literal text and placeholders, while the
 * checked conversions go into a list beside the program. A job collects argument addresses, then
 * walks the items in order, appending text and taking the next conversion from the list at each
 * placeholder. Writer and reader share the item layout only by convention, so addLiteral,
 * addPlaceholder and Job::end must change together.
 */
#include "kiv/store/displayformat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "kiv/base/codepage.h"

namespace kiv {

namespace {

using data::Variant;

constexpr unsigned char kLiteralItem = 1;
constexpr unsigned char kPlaceholderItem = 2;
// Cannot clash with a written precision, since compile accepts only values below kMaxArguments,
// and it still fits the single byte the program has for it.
constexpr unsigned char kNoPrecision = 255;
constexpr std::size_t kMaxLiteral = 255;
constexpr int kProgramStep = 50;

// The characters for year, month, day, hour, minute, second and fraction stand for 1 to 7, so
// "{1.月:%d}" compiles to the same item as "{1.2:%d}". Anything else gives -1, which ends the
// precision.
int precisionDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    switch (c) {
        case L'年':
            return 1;
        case L'月':
            return 2;
        case L'日':
            return 3;
        case L'时':
            return 4;
        case L'分':
            return 5;
        case L'秒':
            return 6;
        case L'微':
            return 7;
        default:
            return -1;
    }
}

// Keeps an accumulated decimal number bounded; anything past the limits is rejected anyway.
void appendDigit(int& number, int digit) {
    // From 1000 on, further digits are dropped: "12345" stops at 1234, which compile still refuses
    // because it is not below 20.
    number = number >= 1000 ? number : number * 10 + digit;
}

// T selects the union member that is read, so the target must match it: TYPE_DOUBLE with double,
// TYPE_INT64 with long long.
template <typename T>
T convertValue(type::DATA_TYPE kind, const Variant::Value& value, type::DATA_TYPE target) {
    // Zeroed first, so a conversion that writes nothing yields 0.
    Variant::Value out{};
    if (kind != target) {
        Variant::convertValueTo(kind, value, target, out);
    } else {
        out = value;
    }
    T result{};
    if constexpr (sizeof(T) == sizeof(double) && std::is_floating_point_v<T>) {
        result = out.d;
    } else {
        result = out.i64;
    }
    return result;
}

// Cuts one part out of a date or time packed as decimal digits; precision 1 to 7 runs from the
// year down to the last three digits.
long long packedField(type::DATA_TYPE kind, long long v, int precision, bool& found) {
    found = true;
    const long long e5 = 100000LL, e7 = 10000000LL, e9 = 1000000000LL, e11 = 100000000000LL,
                    e13 = 10000000000000LL;
    if (kind == type::TYPE_DATE) {
        switch (precision) {
            case 1:
                return v / 10000;
            case 2:
                // For 20240315 this is 202403 - 2024 * 100 = 3. llabs drops the sign a negative
                // value would leave on the part.
                return std::llabs(v / 100 - (v / 10000) * 100);
            case 3:
                return std::llabs(v % 100);
        }
    } else if (kind == type::TYPE_DATETIME) {
        switch (precision) {
            case 1:
                return v / e13;
            case 2:
                // For 20240315142530123 the two remainders are 315142530123 and 15142530123; their
                // difference divided by e11 is the month, 3.
                return std::llabs((v % e13 - v % e11) / e11);
            case 3:
                return std::llabs((v % e11 - v % e9) / e9);
            case 4:
                return std::llabs(v / e7 - (v / e9) * 100);
            case 5:
                return std::llabs(v / e5 - (v / e7) * 100);
            case 6:
                return std::llabs(v / 1000 - (v / e5) * 100);
            case 7:
                return std::llabs(v % 1000);
        }
    } else if (kind == type::TYPE_TIME) {
        switch (precision) {
            case 4:
                // For 142530123 this gives 14 - 0 * 100 = 14; subtracting the higher digits keeps
                // just two places.
                return v / e7 - (v / e9) * 100;
            case 5:
                return v / e5 - (v / e7) * 100;
            case 6:
                return v / 1000 - (v / e5) * 100;
            case 7:
                return v % 1000;
        }
    }
    // Reached for other kinds and for parts a kind does not have, such as the year of a time. The
    // flag is needed because 0 is also a real result.
    found = false;
    return 0;
}

// Reduces a value to one 16-bit unit: wider integers keep their low 16 bits, so 65601 becomes 65,
// the letter A. Real numbers are cut towards zero first, and kinds not listed give 0.
wchar_t codeUnit(type::DATA_TYPE kind, const Variant::Value& value) {
    switch (kind) {
        case type::TYPE_CHAR:
            return static_cast<wchar_t>(static_cast<uint16_t>(static_cast<int16_t>(value.c)));
        case type::TYPE_BYTE:
            return value.b;
        case type::TYPE_BOOL:
            return value.bl ? 1 : 0;
        case type::TYPE_UINT16:
        case type::TYPE_INT16:
            return value.u16;
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_DATE:
        case type::TYPE_TIME:
            return static_cast<uint16_t>(value.u32);
        case type::TYPE_UINT64:
        case type::TYPE_INT64:
        case type::TYPE_DATETIME:
            return static_cast<uint16_t>(value.u64);
        case type::TYPE_DOUBLE:
            return static_cast<uint16_t>(static_cast<long long>(value.d));
        case type::TYPE_FLOAT:
            return static_cast<uint16_t>(static_cast<long long>(value.f));
        default:
            return 0;
    }
}

}  // namespace

DisplayFormat::DisplayFormat() : m_program(0, kProgramStep) {}

DisplayFormat::DisplayFormat(const std::wstring& name, const std::wstring& pattern)
    : m_name(name), m_program(0, kProgramStep) {
    // The result is not kept: after a rejected pattern the format has its name but empty() is
    // true.
    compile(pattern);
}

DisplayFormat& DisplayFormat::nil() {
    // The default constructor must not call compile: that asks isValid, which comes back here
    // while the static is still being built.
    static DisplayFormat instance;
    return instance;
}

void DisplayFormat::reset() {
    m_count = 0;
    m_program.clear();
    m_conversions.clear();
}

// Layout: tag byte, two-byte length, then four bytes for each character, so " kg" takes 1 + 2 + 12
// = 15 bytes.
bool DisplayFormat::addLiteral(const std::wstring& text) {
    m_program.write(kLiteralItem);
    m_program.write(static_cast<unsigned short>(text.size()));
    for (wchar_t c : text) m_program.write(static_cast<unsigned int>(c));
    ++m_count;
    return true;
}

bool DisplayFormat::addPlaceholder(int argument, int precision, const std::wstring& conversion) {
    FormatConversion checked;
    // Checked before the first write, so a refused conversion leaves no half-written item behind.
    if (!checked.parse(conversion.data(), conversion.size())) return false;
    m_program.write(kPlaceholderItem);
    // The narrowing casts lose nothing, because compile has already checked the ranges.
    m_program.write(static_cast<unsigned char>(argument));
    m_program.write(static_cast<unsigned char>(precision));
    m_program.write(static_cast<unsigned char>(conversion.size()));
    for (wchar_t c : conversion) m_program.write(static_cast<unsigned int>(c));
    m_conversions.push_back(checked);
    ++m_count;
    return true;
}

bool DisplayFormat::compile(const std::wstring& pattern) {
    if (!isValid()) return false;
    // The old program goes before the new pattern is read, so a rejected pattern does not bring it
    // back.
    reset();
    enum class State { Outside, Argument, Precision, Conversion } state = State::Outside;
    std::wstring literal;
    std::wstring conversion;
    int argument = 0;
    int precision = 0;
    bool hasPrecision = false;
    bool escaped = false;
    bool valid = true;
    for (std::size_t i = 0; i < pattern.size() && valid; ++i) {
        const wchar_t c = pattern[i];
        switch (state) {
            case State::Outside:
                if (c == L'\\') {
                    // The backslash itself is not copied; the flag lasts until the next other
                    // character, so \{ gives a literal brace.
                    escaped = true;
                } else if (c == L'{' && !escaped) {
                    // The pending text is written first to keep the items in pattern order.
                    if (!literal.empty()) addLiteral(literal);
                    literal.clear();
                    state = State::Argument;
                    argument = precision = 0;
                    hasPrecision = false;
                    conversion.clear();
                } else {
                    escaped = false;
                    literal += c;
                    valid = literal.size() <= kMaxLiteral;
                }
                break;
            case State::Argument:
                if (c == L'\\' || c == L'}') {
                    valid = false;
                } else if (c >= L'0' && c <= L'9') {
                    appendDigit(argument, c - L'0');
                } else if (c == L'.') {
                    state = State::Precision;
                } else if (c == L':') {
                    state = State::Conversion;
                } else if (c == L'%') {
                    // Short form: "{%d}" means "{1:%d}". The percent sign is already part of the
                    // conversion and has to be kept.
                    argument = 1;
                    conversion = L"%";
                    state = State::Conversion;
                }
                break;
            case State::Precision: {
                const int digit = precisionDigit(c);
                if (c == L'\\' || c == L'}') {
                    valid = false;
                } else if (digit >= 0) {
                    appendDigit(precision, digit);
                    hasPrecision = true;
                } else {
                    // The character that ends the precision is consumed, normally the colon, so
                    // "{1.2:%d}" leaves "%d" as the conversion.
                    state = State::Conversion;
                }
                break;
            }
            case State::Conversion:
                if (c == L'\\') {
                    valid = false;
                } else if (c == L'}') {
                    // The order matters: addPlaceholder writes to the program and therefore runs
                    // last, after the limits hold.
                    valid = !conversion.empty() &&
                            conversion.size() <= FormatConversion::kMaxLength &&
                            argument < kMaxArguments && precision < kMaxArguments &&
                            addPlaceholder(argument, hasPrecision ? precision : kNoPrecision,
                                           conversion);
                    state = State::Outside;
                } else {
                    conversion += c;
                    valid = conversion.size() <= FormatConversion::kMaxLength;
                }
                break;
        }
    }
    if (valid && !literal.empty()) addLiteral(literal);
    if (!valid || m_count == 0) {
        reset();
        return false;
    }
    return true;
}

DisplayFormat::Job::Job(const DisplayFormat& format, std::wstring& out)
    : m_format(format), m_out(out) {
    m_out.clear();
}

void DisplayFormat::Job::begin(bool clearOutput) {
    m_count = 0;
    // Passing false keeps the text so far, so several runs can append to one string.
    if (clearOutput) m_out.clear();
}

bool DisplayFormat::Job::add(type::DATA_TYPE type, const data::Variant::Value& value) {
    if (m_count >= kMaxArguments) return false;
    m_types[m_count] = type;
    m_values[m_count] = &value;
    ++m_count;
    return true;
}

bool DisplayFormat::Job::end() {
    const unsigned char* p = m_format.m_program.getBuffer();
    std::size_t conversionIndex = 0;
    for (int item = 0; item < m_format.m_count; ++item) {
        const unsigned char tag = *p++;
        if (tag == kLiteralItem) {
            uint16_t length;
            // Copied bytewise because items follow each other without alignment.
            std::memcpy(&length, p, sizeof length);
            p += sizeof length;
            for (uint16_t k = 0; k < length; ++k, p += sizeof(uint32_t)) {
                uint32_t unit;
                std::memcpy(&unit, p, sizeof unit);
                m_out += static_cast<wchar_t>(unit);
            }
            continue;
        }
        const int argument = p[0];
        const int precision = p[1];
        // Skips three header bytes and the conversion's text, 3 + 5 * 4 = 23 bytes for "%5.1f";
        // the parsed form comes from the list instead.
        p += 3 + p[2] * sizeof(uint32_t);
        // Advances even when the argument is missing, or later placeholders would get the wrong
        // conversion.
        const FormatConversion& conversion = m_format.m_conversions[conversionIndex++];
        // Arguments count from 1. A placeholder without its argument prints nothing and is no
        // failure; a failed render stops here and leaves the text already appended.
        if (argument >= 1 && argument <= m_count && !render(argument - 1, precision, conversion)) {
            return false;
        }
    }
    return true;
}

bool DisplayFormat::Job::render(int argument, int precision, const FormatConversion& conversion) {
    const type::DATA_TYPE kind = m_types[argument];
    const Variant::Value& value = *m_values[argument];
    switch (conversion.kind()) {
        case ConversionKind::Real:
            conversion.printReal(convertValue<double>(kind, value, type::TYPE_DOUBLE), m_out);
            return true;
        case ConversionKind::Text:
            if (kind == type::TYPE_WSTR && value.wstr != nullptr) {
                conversion.printText(*value.wstr, m_out);
                return true;
            }
            if (kind == type::TYPE_STR && value.str != nullptr) {
                std::wstring wide;
                ansiToUnicode(*value.str, wide);
                conversion.printText(wide, m_out);
                return true;
            }
            // Numbers are not turned into text: a text conversion over a non-string or a null
            // string fails the whole run.
            return false;
        case ConversionKind::Char:
            conversion.printChar(codeUnit(kind, value), m_out);
            return true;
        case ConversionKind::Integer:
            break;
    }
    const long long number = convertValue<long long>(kind, value, type::TYPE_INT64);
    if (precision == kNoPrecision) {
        conversion.printInteger(number, m_out);
        return true;
    }
    bool found = false;
    const long long field = packedField(kind, number, precision, found);
    // With the packed date 20240315, "{1.2:%02d}" prints 03. A part the kind does not have prints
    // nothing, yet the run goes on.
    if (found) conversion.printInteger(field, m_out);
    return true;
}

}  // namespace kiv
