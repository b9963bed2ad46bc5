// Typed reads, text forms, parsing and the raw conversion between value kinds.

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/data/array.h"
#include "kiv/data/countedwidetext.h"
#include "kiv/data/numbertext.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/support/format.h"

namespace kiv::data {

using namespace kiv::type;
namespace nt = numbertext;

namespace {

// Packed date-times hold the date above nine decimal digits of time, so dividing by this constant
// splits them: 101000000000 is date 101 with time 0.
constexpr long long kBillion = 1000000000LL;
constexpr long long kDefaultDateTime = 101000000000LL;
// Equals datePart of kDefaultDateTime, so toDate and toDateTime fall back to the same day.
constexpr int kDefaultDate = 101;

// A numeric slot read out: an integer (sign- or zero-extended by its own kind) or a double.
struct Number {
    // Chooses the valid member: f when set, i otherwise.
    bool isFloat = false;
    // Set only for TYPE_UINT64, whose bits lie in i as a signed number. From 2^63 up, i looks
    // negative, and doubleFor needs this flag to restore the value.
    bool isUnsigned64 = false;
    long long i = 0;
    double f = 0;
};

// Returns false without touching n for texts, objects and other non-numeric kinds, which is how
// callers know to try the text path. The flags are only ever set, not cleared, so n must be
// freshly constructed.
bool readNumber(DATA_TYPE kind, const Variant::Value& v, Number& n) {
    switch (kind) {
        case TYPE_CHAR:
            n.i = v.c;
            return true;
        case TYPE_BYTE:
        case TYPE_BOOL:
            n.i = v.b;
            return true;
        case TYPE_UINT16:
            n.i = v.u16;
            return true;
        case TYPE_INT16:
            n.i = v.i16;
            return true;
        case TYPE_UINT32:
            n.i = v.u32;
            return true;
        case TYPE_INT32:
        case TYPE_DATE:
        case TYPE_TIME:
            n.i = v.i32;
            return true;
        case TYPE_UINT64:
            n.i = v.i64;
            n.isUnsigned64 = true;
            return true;
        case TYPE_INT64:
        case TYPE_DATETIME:
            n.i = v.i64;
            return true;
        case TYPE_DOUBLE:
            n.isFloat = true;
            n.f = v.d;
            return true;
        case TYPE_FLOAT:
            n.isFloat = true;
            n.f = v.f;
            return true;
        default:
            return false;
    }
}

// Truncation toward zero that stays defined outside the target range (it saturates).
long long truncTo64(double d) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double while LLONG_MAX is not, so the bound is written as 2^63 and tested
    // with >=.
    if (d >= 9223372036854775808.0) return LLONG_MAX;
    if (d < -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(d);
}

int truncTo32(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483648.0) return INT_MAX;
    // The bound is one below INT_MIN because fractions are dropped: -2147483648.5 still truncates
    // to INT_MIN and may go through the cast.
    if (d <= -2147483649.0) return INT_MIN;
    return static_cast<int>(d);
}

unsigned long long truncToU64(double d) {
    if (std::isnan(d)) return 0;
    // Negative values wrap as the signed conversion does.
    if (d < 0) return static_cast<unsigned long long>(truncTo64(d));
    // The bound is 2^64, the first double that no longer fits; casting it would be undefined.
    if (d >= 18446744073709551616.0) return ULLONG_MAX;
    return static_cast<unsigned long long>(d);
}

// The integer an integer target of the given width receives (the caller wraps it).
long long integerFor(const Number& n, int bits, bool isSigned) {
    // An integer is passed on at full width and loses its high bits only in the caller's cast.
    if (!n.isFloat) return n.i;
    // Narrow targets saturate at 32 bits first and wrap afterwards: 300.7 becomes 300 and then 44
    // in an unsigned char, while 3e9 becomes 2147483647 and then -1 in a short.
    if (bits < 32 || (bits == 32 && isSigned)) return truncTo32(n.f);
    // An unsigned 32-bit target takes the 64-bit route so that 3000000000.0 survives; truncTo32
    // would cut it to 2147483647. A value of -1.0 wraps to 4294967295.
    if (bits == 32 || isSigned) return truncTo64(n.f);
    return static_cast<long long>(truncToU64(n.f));
}

// Without the unsigned branch, the 64-bit value 18446744073709551615 would come out as -1.0.
double doubleFor(const Number& n) {
    if (n.isFloat) return n.f;
    return n.isUnsigned64 ? static_cast<double>(static_cast<unsigned long long>(n.i))
                          : static_cast<double>(n.i);
}

bool boolFor(const Number& n) {
    // NaN compares unequal to 0 and so counts as true.
    return n.isFloat ? n.f != 0 : n.i != 0;
}

// Scales values of magnitude up to 100999999999 by 1000 and leaves larger ones alone: 1234567
// becomes 1234567000, while 101000000000 stays as it is. Small values would be scaled again by a
// second call (5, 5000, 5000000), so apply it once per value.
long long normaliseDateTime(long long v) {
    return v >= -100999999999LL && v <= 100999999999LL ? v * 1000 : v;
}

// Expects a value that has been through normaliseDateTime. Division truncates toward zero, so
// -101000000005 gives -101.
int datePart(long long normalised) {
    return static_cast<int>(normalised / kBillion);
}

int timePart(long long normalised) {
    // The remainder takes the sign of the dividend, so it is made positive here: -101000000005
    // gives 5. It stays below 10^9 and fits an int.
    return static_cast<int>(std::llabs(normalised % kBillion));
}

int absolute(int v) {
    // Negating in unsigned arithmetic avoids the undefined overflow of -INT_MIN; INT_MIN itself
    // comes back unchanged.
    return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
}

// The text a text kind holds as scanner input; false for other kinds and null texts.
bool convertTextOf(DATA_TYPE kind, const Variant::Value& v, std::string& scratch,
                   std::string_view& text) {
    // A narrow text is viewed in place, so the view is good only while the variant keeps that
    // string.
    if (kind == TYPE_STR && v.str) {
        text = *v.str;
        return true;
    }
    if (kind == TYPE_WSTR && v.wstr) {
        // A wide text is rewritten into scratch and viewed there, so the caller's scratch must
        // outlive text.
        scratch = nt::asciiOf(*v.wstr);
        text = scratch;
        return true;
    }
    return false;
}

// "%d" read of a text: one converted field, wrapped to 32 bits.
bool scanInt(std::string_view text, int& out) {
    long long v;
    if (!nt::scanDecimal(text, v)) return false;
    // The scan yields 64 bits and the cast keeps the low 32: 4294967297 becomes 1. On a failed
    // scan, out is not written.
    out = static_cast<int>(v);
    return true;
}

// An integer target of `bits` width: numeric kinds convert, texts go through `scan`.
template <class T, class Scan>
bool readInteger(DATA_TYPE kind, const Variant::Value& v, T& out, Scan scan) {
    Number n;
    if (readNumber(kind, v, n)) {
        // T(-1) < T(0) tells at compile time whether T is signed, which for plain char depends on
        // the platform. integerFor uses it only from 32 bits up, so that difference has no effect
        // on char.
        out = static_cast<T>(integerFor(n, static_cast<int>(sizeof(T) * 8), T(-1) < T(0)));
        return true;
    }
    std::string scratch;
    std::string_view text;
    if (!convertTextOf(kind, v, scratch, text)) return false;
    // Only texts reach the scanner, so each get overload picks its text rules through this
    // argument while numeric kinds share one conversion.
    return scan(text, out);
}

bool scanIntTo(std::string_view text, int& out) {
    return scanInt(text, out);
}

// Keeps the low bits of the scanned int: 300 becomes 44 in an unsigned char. For unsigned int no
// bits are lost and only the reading of the top bit changes.
template <class T>
bool scanIntReduced(std::string_view text, T& out) {
    int v;
    if (!scanInt(text, v)) return false;
    out = static_cast<T>(v);
    return true;
}

template <class T>
bool scanLongLong(std::string_view text, T& out) {
    long long v;
    if (!nt::scanDecimal(text, v)) return false;
    // Signed and unsigned targets share the signed scan, so a scanned -1 becomes
    // 18446744073709551615 in an unsigned long long.
    out = static_cast<T>(v);
    return true;
}

bool extractShort(std::string_view text, short& out) {
    long long v;
    // Hands the limits of a short to the parser, where scanIntReduced would wrap the number
    // afterwards.
    if (!nt::extractSigned(text, SHRT_MIN, SHRT_MAX, v)) return false;
    out = static_cast<short>(v);
    return true;
}

// Defaults of the readers without a success flag: the decimal prefix of a text, else 0.
long long textPrefix(DATA_TYPE kind, const Variant::Value& v) {
    std::string scratch;
    std::string_view text;
    long long out = 0;
    // The scan's success flag is ignored on purpose of the default: out starts at 0, which is also
    // the answer for non-text kinds and null texts.
    if (convertTextOf(kind, v, scratch, text)) nt::scanDecimal(text, out);
    return out;
}

// Shares its numeric branch with readInteger but cannot fail. It takes a text's 64-bit prefix and
// casts it to T, so every integer width uses one text rule, short included.
template <class T>
T integerOrDefault(DATA_TYPE kind, const Variant::Value& v) {
    Number n;
    if (readNumber(kind, v, n)) {
        return static_cast<T>(integerFor(n, static_cast<int>(sizeof(T) * 8), T(-1) < T(0)));
    }
    return static_cast<T>(textPrefix(kind, v));
}

// Accepts 32-bit and 64-bit integer kinds and the calendar kinds; narrower integers, bools and
// floating-point kinds return false. scanText separates the two callers' rules: get parses texts,
// while toDate refuses them and uses its default.
bool readDate(DATA_TYPE kind, const Variant::Value& v, int& out, bool scanText) {
    switch (kind) {
        case TYPE_UINT32:
        case TYPE_INT32:
        case TYPE_TIME:
        case TYPE_DATE:
            out = v.i32;
            return true;
        case TYPE_UINT64:
        case TYPE_INT64:
        case TYPE_DATETIME:
            // A 64-bit value is taken as a packed date-time: 101000000005 gives date 101, and
            // 5000000 is first scaled to 5000000000 and gives 5.
            out = datePart(normaliseDateTime(v.i64));
            return true;
        default:
            break;
    }
    if (!scanText) return false;
    std::string scratch;
    std::string_view text;
    return convertTextOf(kind, v, scratch, text) && scanInt(text, out);
}

// Follows the same kind rules as readDate but returns the time part without its sign.
bool readTime(DATA_TYPE kind, const Variant::Value& v, int& out, bool scanText) {
    switch (kind) {
        case TYPE_UINT32:
        case TYPE_INT32:
        case TYPE_TIME:
        case TYPE_DATE:
            out = absolute(v.i32);
            return true;
        case TYPE_UINT64:
        case TYPE_INT64:
        case TYPE_DATETIME:
            // 123456 is scaled to 123456000, which lies wholly below 10^9 and is therefore all
            // time; 101000000005 gives 5.
            out = timePart(normaliseDateTime(v.i64));
            return true;
        default:
            break;
    }
    std::string scratch;
    std::string_view text;
    // scanInt writes straight into out, so the sign is removed in a separate step after it
    // succeeds.
    if (!scanText || !convertTextOf(kind, v, scratch, text) || !scanInt(text, out)) return false;
    out = absolute(out);
    return true;
}

DateTime rawDateTime(long long packed) {
    // The DateTime constructor for variants stores toInt64 as it is, so no second scaling happens
    // here. Callers normalise beforehand where the number needs it.
    return DateTime(Variant(packed));
}

}  // namespace

// ---- typed reads with a success flag ----

bool Variant::get(char& out) const {
    // Texts are parsed as numbers: "65" gives the char with code 65, not '6'. fromString reads
    // TYPE_CHAR the same way, whereas convertToString writes the character itself, so the two text
    // directions are not inverses.
    return readInteger(m_type, m_value, out, scanIntReduced<char>);
}

bool Variant::get(signed char& out) const {
    return readInteger(m_type, m_value, out, scanIntReduced<signed char>);
}

bool Variant::get(unsigned char& out) const {
    return readInteger(m_type, m_value, out, scanIntReduced<unsigned char>);
}

bool Variant::get(short& out) const {
    return readInteger(m_type, m_value, out, extractShort);
}

bool Variant::get(unsigned short& out) const {
    return readInteger(m_type, m_value, out, scanIntReduced<unsigned short>);
}

bool Variant::getConverted(int& out) const {
    // scanInt has already wrapped to 32 bits, so no further reduction is needed for int.
    return readInteger(m_type, m_value, out, scanIntTo);
}

bool Variant::get(unsigned int& out) const {
    return readInteger(m_type, m_value, out, scanIntReduced<unsigned int>);
}

bool Variant::get(long long& out) const {
    return readInteger(m_type, m_value, out, scanLongLong<long long>);
}

bool Variant::get(unsigned long long& out) const {
    return readInteger(m_type, m_value, out, scanLongLong<unsigned long long>);
}

bool Variant::get(bool& out) const {
    if (m_type == TYPE_BOOL) {
        out = m_value.b != 0;
        return true;
    }
    Number n;
    if (readNumber(m_type, m_value, n)) {
        out = boolFor(n);
        return true;
    }
    std::string scratch;
    std::string_view text;
    if (!convertTextOf(m_type, m_value, scratch, text)) return false;
    // The match is exact and case-sensitive. Texts such as "TRUE" or "2" fail and leave out
    // unchanged, although toBool accepts the first as true.
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool Variant::get(float& out) const {
    Number n;
    if (readNumber(m_type, m_value, n)) {
        out = static_cast<float>(doubleFor(n));
        return true;
    }
    std::string scratch;
    std::string_view text;
    // Texts are scanned as float directly, whereas toFloat parses a double and then rounds it.
    return convertTextOf(m_type, m_value, scratch, text) && nt::scanFloat(text, out);
}

bool Variant::get(double& out) const {
    Number n;
    if (readNumber(m_type, m_value, n)) {
        out = doubleFor(n);
        return true;
    }
    std::string scratch;
    std::string_view text;
    return convertTextOf(m_type, m_value, scratch, text) && nt::extractDouble(text, out);
}

bool Variant::get(Date& out) const {
    // Left uninitialised because readDate writes it whenever it returns true.
    int packed;
    if (!readDate(m_type, m_value, packed, true)) return false;
    out = Date(packed);
    return true;
}

bool Variant::get(Time& out) const {
    int packed;
    if (!readTime(m_type, m_value, packed, true)) return false;
    out = Time(packed);
    return true;
}

bool Variant::get(DateTime& out) const {
    switch (m_type) {
        case TYPE_DATE:
            // kBillion is a long long, so the product is formed in 64 bits: date 101 becomes
            // 101000000000. Other 32-bit kinds are refused here, unlike in toDateTime, which
            // scales them as dates.
            out = rawDateTime(m_value.i32 * kBillion);
            return true;
        case TYPE_UINT64:
        case TYPE_INT64:
        case TYPE_DATETIME:
            out = rawDateTime(normaliseDateTime(m_value.i64));
            return true;
        default:
            break;
    }
    std::string scratch;
    std::string_view text;
    long long v;
    if (!convertTextOf(m_type, m_value, scratch, text) || !nt::scanDecimal(text, v)) return false;
    out = rawDateTime(normaliseDateTime(v));
    return true;
}

bool Variant::get(std::string& out) const {
    if (m_type == TYPE_STR) {
        // A null text still reports success and leaves out with its earlier content, so callers
        // should pass in a string that holds the value they want for null.
        if (m_value.str) out = *m_value.str;
        return true;
    }
    if (m_type == TYPE_WSTR) {
        if (m_value.wstr) unicodeToAnsi(*m_value.wstr, out);
        return true;
    }
    return false;
}

bool Variant::get(std::wstring& out) const {
    if (m_type == TYPE_WSTR) {
        if (m_value.wstr) out = *m_value.wstr;
        return true;
    }
    if (m_type == TYPE_STR) {
        if (m_value.str) ansiToUnicode(*m_value.str, out);
        return true;
    }
    return false;
}

bool Variant::get(ByteArray& out) const {
    if (m_type != TYPE_BYTEARRAY || !m_value.bytes) return false;
    // Bytes are copied only into a valid target, and never from an array into itself, since create
    // would then be given the buffer it is filling. True means the kind matched, not that bytes
    // were copied.
    if (out.isValid() && &out != m_value.bytes) {
        out.create(m_value.bytes->getBuffer(), m_value.bytes->getLength());
    }
    return true;
}

bool Variant::get(Record& out) const {
    if (m_type != TYPE_RECORD || !m_value.record) return false;
    // The identity test avoids copying a record onto itself.
    if (&out != m_value.record) out.copyFrom(*m_value.record, true);
    return true;
}

bool Variant::get(BTable& out) const {
    // The target must already be a table with data, as nothing is created here for a nil one.
    if (m_type != TYPE_TABLE || !m_value.table || out.isNil() || !out.hasData()) return false;
    if (!out.is(*m_value.table)) out = *m_value.table;
    return true;
}

bool Variant::get(BTree& out) const {
    if (m_type != TYPE_TREE || !m_value.tree) return false;
    // A nil target is left nil and the call still succeeds, unlike the table overload.
    if (!out.isNil() && !out.is(*m_value.tree)) out = *m_value.tree;
    return true;
}

bool Variant::get(RecordRef& out) const {
    if (m_type == TYPE_RECORD && m_value.record) {
        out = *m_value.record;
        return true;
    }
    if (m_type == TYPE_RECORDREF) {
        // A reference whose record is no longer alive clears out and still returns true, so
        // success alone does not promise a usable record.
        if (m_value.recordRef && m_value.recordRef->alive()) {
            out = RecordRef(m_value.recordRef);
        } else {
            out.reset();
        }
        return true;
    }
    return false;
}

bool Variant::get(Array& out) const {
    if (m_type != TYPE_ARRAY || !m_value.array) return false;
    out = *m_value.array;
    return true;
}

// ---- typed reads with a default ----

char Variant::toChar() const {
    Number n;
    // Texts give 0 here, even "65"; toInt8 is the reader that parses them.
    return readNumber(m_type, m_value, n) ? static_cast<char>(integerFor(n, 8, true)) : 0;
}

wchar_t Variant::toWChar() const {
    Number n;
    if (!readNumber(m_type, m_value, n)) return 0;
    // Going through unsigned short limits the result to 16 bits even where wchar_t is wider: 65601
    // becomes 65 and -1 becomes 65535.
    return static_cast<wchar_t>(static_cast<unsigned short>(integerFor(n, 16, false)));
}

bool Variant::toBool() const {
    Number n;
    if (readNumber(m_type, m_value, n)) return m_type == TYPE_BOOL ? m_value.b != 0 : boolFor(n);
    std::string scratch;
    std::string_view text;
    if (!convertTextOf(m_type, m_value, scratch, text)) return false;
    // Setting bit 0x20 lowers ASCII letters, so "TRUE" and "True" match. Each compared letter can
    // arise only from its own upper or lower case, so no other byte slips through.
    if (text.size() == 4 && (text[0] | 0x20) == 't' && (text[1] | 0x20) == 'r' &&
        (text[2] | 0x20) == 'u' && (text[3] | 0x20) == 'e') {
        return true;
    }
    // Other texts count by their leading number; v starts at 0 so that one without a number reads
    // as false.
    long long v = 0;
    nt::scanDecimal(text, v);
    return v != 0;
}

char Variant::toInt8() const {
    return integerOrDefault<char>(m_type, m_value);
}

unsigned char Variant::toUInt8() const {
    return integerOrDefault<unsigned char>(m_type, m_value);
}

short Variant::toInt16() const {
    return integerOrDefault<short>(m_type, m_value);
}

int Variant::toInt32() const {
    return integerOrDefault<int>(m_type, m_value);
}

// Returns the unsigned value's 32 bits as an int: 4294967295 comes back as -1, and a caller that
// wants the unsigned number must cast.
int Variant::toUInt32() const {
    return static_cast<int>(integerOrDefault<unsigned int>(m_type, m_value));
}

long long Variant::toInt64() const {
    Number n;
    if (readNumber(m_type, m_value, n)) return integerFor(n, 64, true);
    std::string scratch;
    std::string_view text;
    long long v = 0;
    // Unlike the narrower readers, this does not take a prefix through textPrefix: the parser must
    // accept the text, and v is returned only if it did.
    if (convertTextOf(m_type, m_value, scratch, text) &&
        nt::extractSigned(text, LLONG_MIN, LLONG_MAX, v)) {
        return v;
    }
    return 0;
}

unsigned long long Variant::toUInt64() const {
    Number n;
    if (readNumber(m_type, m_value, n))
        return static_cast<unsigned long long>(integerFor(n, 64, false));
    std::string scratch;
    std::string_view text;
    unsigned long long v = 0;
    if (convertTextOf(m_type, m_value, scratch, text) && nt::extractUnsigned(text, ULLONG_MAX, v))
        return v;
    return 0;
}

float Variant::toFloat() const {
    return static_cast<float>(toDouble());
}

double Variant::toDouble() const {
    Number n;
    if (readNumber(m_type, m_value, n)) return doubleFor(n);
    std::string scratch;
    std::string_view text;
    double v = 0;
    if (convertTextOf(m_type, m_value, scratch, text) && nt::scanDouble(text, v)) return v;
    return 0;
}

Date Variant::toDate() const {
    int packed;
    // Passing false keeps texts from being scanned, so they give the default date 101 where
    // get(Date&) would parse them.
    return readDate(m_type, m_value, packed, false) ? Date(packed) : Date(kDefaultDate);
}

Time Variant::toTime() const {
    int packed;
    return readTime(m_type, m_value, packed, false) ? Time(packed) : Time(0);
}

DateTime Variant::toDateTime() const {
    switch (m_type) {
        case TYPE_UINT32:
        case TYPE_INT32:
        case TYPE_TIME:
        case TYPE_DATE:
            // Every 32-bit kind is taken as a date and moved above the time digits, so 101 becomes
            // 101000000000 with time 0.
            return rawDateTime(m_value.i32 * kBillion);
        case TYPE_UINT64:
        case TYPE_INT64:
        case TYPE_DATETIME:
            return rawDateTime(normaliseDateTime(m_value.i64));
        default:
            return rawDateTime(kDefaultDateTime);
    }
}

Variant::operator Date() const {
    return toDate();
}
Variant::operator Time() const {
    return toTime();
}
Variant::operator DateTime() const {
    return toDateTime();
}

// ---- raw conversion ----

bool Variant::convertValueTo(DATA_TYPE srcKind, const Value& src, DATA_TYPE dstKind, Value& dst) {
    // Equal kinds are settled by rawCopy, the only way that kinds missing from the switch below,
    // such as records and arrays, can succeed.
    if (srcKind == dstKind) {
        dst = rawCopy(srcKind, src);
        return true;
    }
    // A narrower integer widened to a 64-bit one (a record's number into a typed column) needs
    // none of the general path below.
    if (dstKind == TYPE_INT64 && (srcKind == TYPE_INT32 || srcKind == TYPE_UINT32 ||
                                  srcKind == TYPE_INT16 || srcKind == TYPE_UINT16)) {
        Number n;
        // The result needs no check, since readNumber handles all four kinds admitted above.
        // Unsigned sources are zero-extended, so 4294967295 stays positive.
        readNumber(srcKind, src, n);
        dst.i64 = n.i;
        return true;
    }
    // The source slot read in place; nothing is copied or released.
    Variant source;
    source.m_type = srcKind;
    // From here source shares any pointers with src, which keeps ownership. The switch therefore
    // leaves by break rather than return, so that the detach at the end is reached.
    source.m_value = src;
    bool ok = false;
    switch (dstKind) {
        case TYPE_CHAR:
            ok = source.get(dst.c);
            break;
        case TYPE_BYTE:
            ok = source.get(dst.b);
            break;
        case TYPE_UINT16:
            ok = source.get(dst.u16);
            break;
        case TYPE_INT16:
            ok = source.get(dst.i16);
            break;
        case TYPE_UINT32:
            ok = source.get(dst.u32);
            break;
        case TYPE_INT32:
            ok = source.get(dst.i32);
            break;
        case TYPE_UINT64:
            ok = source.get(dst.u64);
            break;
        case TYPE_INT64:
        case TYPE_DATETIME:
            ok = source.get(dst.i64);
            break;
        case TYPE_BOOL: {
            bool b;
            ok = source.get(b);
            // b holds a value only on success, and the slot is stored strictly as 0 or 1.
            if (ok) dst.b = b ? 1 : 0;
            break;
        }
        case TYPE_DOUBLE:
            ok = source.get(dst.d);
            break;
        case TYPE_FLOAT:
            ok = source.get(dst.f);
            break;
        case TYPE_DATE: {
            int packed = kDefaultDate;
            ok = readDate(srcKind, src, packed, true);
            // On failure the slot still receives the default date, as the time case below stores
            // 0; the other kinds leave dst unwritten when they fail.
            dst.i32 = ok ? packed : kDefaultDate;
            break;
        }
        case TYPE_TIME: {
            int packed = 0;
            ok = readTime(srcKind, src, packed, true);
            dst.i32 = ok ? packed : 0;
            break;
        }
        case TYPE_STR:
            if (srcKind == TYPE_WSTR && src.wstr) {
                // The new string passes to dst, and the caller must release it. Only wide text
                // converts to narrow here; numbers become text through convertToString.
                auto* text = new std::string;
                unicodeToAnsi(*src.wstr, *text);
                dst.str = text;
                ok = true;
            }
            break;
        case TYPE_WSTR:
            if (srcKind == TYPE_STR && src.str) {
                // This is a plain wstring, not the CountedWideText that fromString makes. The two
                // are released by different calls, so this result must not be marked as counted.
                auto* text = new std::wstring;
                ansiToUnicode(*src.str, *text);
                dst.wstr = text;
                ok = true;
            }
            break;
        default:
            break;
    }
    // Gives up the borrowed value before source is destroyed, so its destructor does not release
    // what src still owns.
    source.detach();
    return ok;
}

// ---- text form ----

namespace {

// The text of a numeric or descriptive kind; false for kinds without a text form.
bool numberText(DATA_TYPE kind, const Variant::Value& v, std::string& out) {
    // The append helpers add to out, so callers must pass an empty string.
    switch (kind) {
        case TYPE_CHAR:
            out.assign(1, v.c);
            return true;
        case TYPE_BYTE:
            nt::appendDecimal(out, v.b);
            return true;
        case TYPE_UINT16:
            nt::appendDecimal(out, v.u16);
            return true;
        case TYPE_INT16:
            nt::appendDecimal(out, v.i16);
            return true;
        case TYPE_UINT32:
        case TYPE_INT32:
        case TYPE_DATE:
        case TYPE_TIME:
            nt::appendDecimal(out, v.i32);
            return true;
        case TYPE_UINT64:
        case TYPE_INT64:
        case TYPE_DATETIME:
            nt::appendDecimal(out, v.i64);
            return true;
        case TYPE_BOOL:
            out = v.b ? "true" : "false";
            return true;
        case TYPE_DOUBLE:
            nt::appendDouble(out, v.d);
            return true;
        case TYPE_FLOAT:
            nt::appendFloat(out, v.f);
            return true;
        case TYPE_BYTEARRAY:
            out = v.bytes ? formatString("{bytearray: %d }", static_cast<int>(v.bytes->getLength()))
                          : std::string("{bytearray: null}");
            return true;
        case TYPE_RECORD:
            out = "{record}";
            return true;
        case TYPE_TABLE:
            out = "{table}";
            return true;
        case TYPE_TREE:
            out = "{tree}";
            return true;
        default:
            return false;
    }
}

}  // namespace

void Variant::convertToString(std::string& out) const {
    if (m_type == TYPE_STR) {
        if (m_value.str) out = *m_value.str;
        return;
    }
    if (m_type == TYPE_WSTR) {
        if (m_value.wstr) unicodeToAnsi(*m_value.wstr, out);
        return;
    }
    // The text is built aside and swapped in, so a kind without a text form leaves out as it was,
    // and old content never mixes with the appended digits.
    std::string text;
    if (numberText(m_type, m_value, text)) out.swap(text);
}

void Variant::convertToString(std::wstring& out) const {
    if (m_type == TYPE_WSTR) {
        if (m_value.wstr) out = *m_value.wstr;
        return;
    }
    if (m_type == TYPE_STR || m_type == TYPE_CHAR) {
        if (m_type == TYPE_CHAR) {
            // A char above 127 is not ASCII and has to pass through the code page, so it cannot
            // use the plain widening at the end.
            ansiToUnicode(std::string_view(&m_value.c, 1), out);
        } else if (m_value.str) {
            ansiToUnicode(*m_value.str, out);
        }
        return;
    }
    std::string text;
    if (!numberText(m_type, m_value, text)) return;
    // Every other text form is ASCII.
    out.assign(text.begin(), text.end());
}

// ---- parsing ----

bool Variant::fromString(std::string_view text, DATA_TYPE kind) {
    Value next;
    // Zeroing the slot first makes an empty text read as 0 and leaves pointer members null if
    // nothing is allocated.
    next.u64 = 0;
    long long s = 0;
    unsigned long long u = 0;
    bool ok = false;
    // A leading '#' marks hexadecimal for the 8-, 16- and 32-bit integer kinds, so "#ff" is 255.
    // The remaining kinds give the text to their own parser with the mark still in it.
    const bool hex = !text.empty() && text[0] == '#';
    const std::string_view hexDigits = hex ? text.substr(1) : std::string_view();
    try {
        switch (kind) {
            case TYPE_CHAR:
                ok = nt::extractSigned(text, INT_MIN, INT_MAX, s);
                // Parsed in the range of an int and then reduced: 321 is stored as 65.
                next.c = static_cast<char>(s);
                break;
            case TYPE_BYTE:
            case TYPE_UINT16:
                if (text.empty()) {
                    ok = true;
                } else if (hex) {
                    ok = nt::scanHex(hexDigits, u);
                } else {
                    // Both kinds share the 16-bit limit, so 300 is within range for a byte and is
                    // stored as 44.
                    ok = nt::extractUnsigned(text, USHRT_MAX, u);
                }
                if (kind == TYPE_BYTE) {
                    next.b = static_cast<unsigned char>(u);
                } else {
                    next.u16 = static_cast<unsigned short>(u);
                }
                break;
            case TYPE_INT16:
            case TYPE_UINT32:
            case TYPE_INT32:
                if (text.empty()) {
                    ok = true;
                } else if (hex) {
                    // Hex digits give a bit pattern with no range check of their own: "#ffff" as
                    // TYPE_INT16 is -1.
                    ok = nt::scanHex(hexDigits, u);
                } else if (kind == TYPE_INT16) {
                    ok = nt::extractSigned(text, SHRT_MIN, SHRT_MAX, s);
                    // Signed results travel through u so that one store below serves every branch;
                    // the low bits of -1 are still -1 after the cast back.
                    u = static_cast<unsigned long long>(s);
                } else if (kind == TYPE_UINT32) {
                    ok = nt::extractUnsigned(text, UINT_MAX, u);
                } else {
                    ok = nt::extractSigned(text, INT_MIN, INT_MAX, s);
                    u = static_cast<unsigned long long>(s);
                }
                if (kind == TYPE_INT16) {
                    next.i16 = static_cast<short>(u);
                } else {
                    next.u32 = static_cast<unsigned int>(u);
                }
                break;
            case TYPE_UINT64:
                ok = nt::extractUnsigned(text, ULLONG_MAX, next.u64);
                break;
            case TYPE_INT64:
                ok = nt::extractSigned(text, LLONG_MIN, LLONG_MAX, next.i64);
                break;
            case TYPE_BOOL:
                // Any other text, "TRUE" and the empty one included, is false without being an
                // error, whereas get(bool&) rejects it.
                next.b = text == "true" || text == "1";
                ok = true;
                break;
            case TYPE_DOUBLE:
                ok = nt::extractDouble(text, next.d);
                break;
            case TYPE_FLOAT:
                ok = nt::extractFloat(text, next.f);
                break;
            case TYPE_STR:
                // Any text is acceptable as a string, so an invalid variant can answer before
                // allocating anything.
                if (!isValid()) return true;
                next.str = new std::string(text);
                ok = true;
                break;
            case TYPE_WSTR:
                if (!isValid()) return true;
                next.wstr = CountedWideText::make({});
                // The local code page is UTF-8: the same decoding, straight from the view.
                if (text.size() <= static_cast<std::size_t>(INT_MAX)) {
                    // utf8ToUnicode takes an int length, and the size check above keeps this cast
                    // from overflowing.
                    utf8ToUnicode(text.data(), static_cast<int>(text.size()), *next.wstr);
                } else {
                    ansiToUnicode(text, *next.wstr);
                }
                ok = true;
                break;
            case TYPE_ENUM:
                ok = nt::extractSigned(text, INT_MIN, INT_MAX, s);
                next.i32 = static_cast<int>(s);
                break;
            case TYPE_DATE:
                ok = nt::extractUnsigned(text, UINT_MAX, u);
                next.u32 = static_cast<unsigned int>(u);
                break;
            case TYPE_TIME:
                ok = nt::extractUnsigned(text, UINT_MAX, u);
                // Times are kept without a sign: 4294967291 is -5 as an int and is stored as 5.
                next.i32 = absolute(static_cast<int>(static_cast<unsigned int>(u)));
                break;
            case TYPE_DATETIME:
                ok = nt::extractSigned(text, LLONG_MIN, LLONG_MAX, s);
                next.i64 = normaliseDateTime(s);
                break;
            default:
                // Records, byte arrays, tables, handles and unknown kinds have no text to parse.
                return false;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like a parse failure, and the variant keeps its old
        // value because init has not run yet.
        return false;
    }
    const bool counted = kind == TYPE_WSTR && next.wstr != nullptr;
    // An invalid variant stores nothing, so the call only tells whether the text parses. Whatever
    // was allocated in next is released by the call that matches its kind of storage.
    if (!ok || !isValid()) {
        if (counted) {
            CountedWideText::release(next.wstr);
        } else {
            releaseValue(kind, next);
        }
        return ok;
    }
    // Everything that can reject the text is done by now, so a rejected one leaves the old value
    // in place. The text is not read after this point either, so it may view the string this
    // variant holds.
    init(kind);
    m_value = next;
    m_counted = counted;
    return true;
}

}  // namespace kiv::data
