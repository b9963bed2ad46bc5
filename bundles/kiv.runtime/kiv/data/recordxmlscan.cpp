#include "kiv/data/recordxmlscan.h"

#include <cstring>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/recordxmlcodec.h"
#include "kiv/data/recordxmlnesting.h"
#include "kiv/data/variant.h"

namespace kiv::data::xmlform {

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLetterByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Name bytes as the parser takes them, without DEL and without 0xEF first (the parser skips
// some sequences that begin with it as white space).
bool startsName(unsigned char c) {
    return isXmlNameStart(c) && c != 0xEF;
}

struct Entity {
    std::string_view text;
    char value;
};
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

class TypedXmlScanner {
public:
    TypedXmlScanner(const std::string& text, bool lowerKeywords, bool lowerNames)
        : p_(text.data()),
          end_(text.data() + text.size()),
          lowerKeywords_(lowerKeywords),
          lowerNames_(lowerNames) {}

    bool document(Record& out) {
        // The parser stops at the first NUL.
        if (std::memchr(p_, '\0', static_cast<std::size_t>(end_ - p_)) != nullptr) return false;
        if (startsWith("\xEF\xBB\xBF")) p_ += 3;
        skipSpace();
        if (startsWith("<?xml") && !declaration()) return false;
        skipSpace();
        if (!at('<')) return false;
        ++p_;
        const std::string_view tag = name();
        if (tag.empty()) return false;
        out.setKeyword(keyword(tag));
        if (!element(out, tag, 0)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    bool startsWith(std::string_view prefix) const {
        return static_cast<std::size_t>(end_ - p_) >= prefix.size() &&
               std::memcmp(p_, prefix.data(), prefix.size()) == 0;
    }

    bool at(char c) const { return p_ != end_ && *p_ == c; }

    void skipSpace() {
        while (p_ != end_ && isXmlSpace(*p_)) ++p_;
    }

    std::string_view name() {
        const char* const start = p_;
        if (p_ == end_ || !startsName(static_cast<unsigned char>(*p_))) return {};
        ++p_;
        while (p_ != end_ && isXmlNameByte(static_cast<unsigned char>(*p_))) ++p_;
        return std::string_view(start, static_cast<std::size_t>(p_ - start));
    }

    const std::string& keyword(std::string_view tag) {
        keyword_.assign(tag);
        if (lowerKeywords_) lowerAscii(keyword_);
        return keyword_;
    }

    // "<?xml" and spaced name="value" pairs of letters and plain values up to "?>".
    bool declaration() {
        p_ += 5;
        for (;;) {
            const char* const before = p_;
            skipSpace();
            if (startsWith("?>")) {
                p_ += 2;
                return true;
            }
            if (p_ == before) return false;
            const char* const start = p_;
            while (p_ != end_ && isLetterByte(static_cast<unsigned char>(*p_))) ++p_;
            if (p_ == start || !at('=')) return false;
            ++p_;
            if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
            const char quote = *p_++;
            while (p_ != end_ && *p_ != quote) {
                if (*p_ == '<' || *p_ == '>' || *p_ == '&' || *p_ == '"' || *p_ == '\'') {
                    return false;
                }
                ++p_;
            }
            if (p_ == end_) return false;
            ++p_;
        }
    }

    // The rest of an element whose start tag name was just read.
    bool element(Record& r, std::string_view tag, std::size_t depth) {
        if (depth >= static_cast<std::size_t>(kMaxDepth)) return false;
        // Elements of one name at one depth mostly carry as many attributes as the last one.
        if (depth < shapes_.size() && shapes_[depth].first == tag) {
            r.reserveProperties(shapes_[depth].second);
        }
        for (;;) {
            const char* const before = p_;
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == '/') {
                if (end_ - p_ < 2 || p_[1] != '>') return false;
                p_ += 2;
                keepShape(r, tag, depth);
                return true;
            }
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (p_ == before || !attribute(r)) return false;
        }
        keepShape(r, tag, depth);
        for (;;) {
            skipSpace();
            if (!at('<')) return false;
            ++p_;
            if (at('/')) {
                ++p_;
                return closes(tag);
            }
            const std::string_view childTag = name();
            if (childTag.empty()) return false;
            if (isRecordProperty(childTag)) {
                if (!recordProperty(r, childTag, depth + 1)) return false;
            } else if (!element(r.push(keyword(childTag)), childTag, depth + 1)) {
                return false;
            }
        }
    }

    // Whether a child element is a record-valued property ("name..kiv_record"); its property
    // name is then in property_.
    bool isRecordProperty(std::string_view tag) {
        if (tag.find("..") == std::string_view::npos) return false;
        name_.assign(tag);
        if (lowerNames_) lowerAscii(name_);
        return recordPropertyName(name_, property_);
    }

    // The rest of a record-valued property's element: no attributes, one child element (the
    // record), then its end tag.
    bool recordProperty(Record& r, std::string_view tag, std::size_t depth) {
        if (depth >= static_cast<std::size_t>(kMaxDepth)) return false;
        skipSpace();
        if (!at('>')) return false;
        ++p_;
        skipSpace();
        if (!at('<')) return false;
        ++p_;
        const std::string_view valueTag = name();
        if (valueTag.empty()) return false;
        const unsigned int count = r.propertyCount();
        Variant& slot = r(property_, true);
        if (r.propertyCount() == count) return false;
        slot.set(Record());
        Record& nested = *slot.toRecord();
        if (valueTag != kUnnamedRecordElement) nested.setKeyword(keyword(valueTag));
        if (!element(nested, valueTag, depth + 1)) return false;
        return endTag(tag);
    }

    // "</tag>" after optional space.
    bool endTag(std::string_view tag) {
        skipSpace();
        if (!startsWith("</")) return false;
        p_ += 2;
        return closes(tag);
    }

    // The rest of an end tag after its "</": the name, optional space, '>'.
    bool closes(std::string_view tag) {
        if (!startsWith(tag)) return false;
        p_ += tag.size();
        skipSpace();
        if (!at('>')) return false;
        ++p_;
        return true;
    }

    void keepShape(const Record& r, std::string_view tag, std::size_t depth) {
        if (shapes_.size() <= depth) shapes_.resize(depth + 1);
        shapes_[depth] = {tag, r.propertyCount()};
    }

    // name..marker="value": the value read by its kind marker into a new property.
    bool attribute(Record& r) {
        const std::string_view attributeName = name();
        if (attributeName.empty() || !at('=')) return false;
        ++p_;
        if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
        const char quote = *p_++;
        if (!quotedValue(quote)) return false;
        name_.assign(attributeName);
        if (lowerNames_) lowerAscii(name_);
        const std::size_t separator = markerSeparator(name_);
        if (separator == std::string::npos) return false;
        Variant value;
        if (readTypedValue(std::string_view(name_).substr(separator + 2), value_, value, wide_) !=
            MarkerResult::Ok) {
            return false;
        }
        name_.resize(separator);
        const unsigned int count = r.propertyCount();
        Variant& slot = r(name_, true);
        if (r.propertyCount() == count) return false;
        slot.swap(value);
        return true;
    }

    // The text up to the closing quote, with the named entities replaced.
    bool quotedValue(char quote) {
        const void* found = std::memchr(p_, quote, static_cast<std::size_t>(end_ - p_));
        if (found == nullptr) return false;
        const char* const close = static_cast<const char*>(found);
        value_.clear();
        while (p_ != close) {
            const void* amp = std::memchr(p_, '&', static_cast<std::size_t>(close - p_));
            const char* const stop = amp != nullptr ? static_cast<const char*>(amp) : close;
            value_.append(p_, static_cast<std::size_t>(stop - p_));
            p_ = stop;
            if (p_ == close) break;
            const Entity* match = nullptr;
            for (const Entity& e : kEntities) {
                if (startsWith(e.text)) match = &e;
            }
            if (match == nullptr) return false;
            value_ += match->value;
            p_ += match->text.size();
        }
        ++p_;
        return true;
    }

    const char* p_;
    const char* const end_;
    const bool lowerKeywords_;
    const bool lowerNames_;
    std::string keyword_;
    std::string name_;
    std::string property_;
    std::string value_;
    std::wstring wide_;
    // Per depth, the name (in the text) and property count of the element read there last.
    std::vector<std::pair<std::string_view, unsigned int>> shapes_;
};

}  // namespace

bool scanTypedDocument(const std::string& utf8Text, bool lowerKeywords, bool lowerNames,
                       Record& out) {
    try {
        return TypedXmlScanner(utf8Text, lowerKeywords, lowerNames).document(out);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kiv::data::xmlform
