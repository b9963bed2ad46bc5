#pragma once
// Reader of the record text form: a tokenizer and a recursive parser with line numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {
class ByteArray;
}

namespace kiv::data {

class Record;

// One parse of one text: the line, the brace depth and the last error tell where and why a
// parse stopped. Nothing is thrown for bad input.
class KIV_API RecordTextParser {
public:
    // Deepest brace nesting accepted; deeper input fails instead of exhausting the stack.
    static constexpr int32_t kMaxDepth = 512;

    explicit RecordTextParser(const std::wstring& sourceName = std::wstring());

    // Reads one node (a keyword and a body) into `target` from `position`; afterwards
    // `position` stands just after the node's closing brace. A source without a block
    // yields true and leaves `target` unchanged.
    bool parseRecord(const ByteArray& source, int& position, Record& target);
    // The same over text read in place.
    bool parseRecord(std::string_view source, std::size_t& position, Record& target);

    uint32_t line() const { return line_; }
    int32_t depth() const { return depth_; }
    const std::wstring& error() const { return error_; }
    const std::wstring& sourceName() const { return sourceName_; }

    // "read record error: [source] line N, error".
    std::wstring errorLogText() const;
    // Writes errorLogText, with its origin, to the "record" log channel.
    void logError() const;

private:
    enum class Token { End, Assign, Open, Close, Word, Quoted, Separator };

    Token next(bool skipSeparators);
    // The tokenizer's loop for comments, escapes and words running into a quote or a slash:
    // the token's text is made in token_.
    Token readGeneral(bool skipSeparators);
    // The token's text, valid past the next read: the source's own or a copy in `keep`.
    std::string_view keepText(std::string& keep) const;
    // Reads a word or quoted text without escapes or comments starting right at `at`, as next
    // would; false, with nothing read, where it is none or the general loop has to read it.
    bool readWordAt(std::size_t at, Token& token);
    // Takes an assignment character standing right at the position, as next would; false, with
    // nothing read, for anything else.
    bool assignmentNext();
    bool parseNode(Record& target);
    bool parseBody(Record& record);
    bool parseChildBody(Record& parent, std::string_view keyword);
    bool parseGeneralProperty(Record& record, type::DATA_TYPE kind, std::string_view name);
    bool parseEncodedProperty(Record& record, type::DATA_TYPE kind, std::string_view name);
    bool parseRecordProperty(Record& record, std::string_view name);
    bool parseAutoProperty(Record& record, std::string_view name);
    // The property of the name, made where the record lacks it.
    Variant& propertyOf(Record& record, std::string_view name);
    // Stores `value` under `name`, replacing what the name held; nothing on the nil record.
    void storeProperty(Record& record, std::string_view name, Variant& value);
    void storeEmpty(Record& record, std::string_view name, type::DATA_TYPE kind);
    // Reads the token's text as a value of the kind.
    bool parseValue(Variant& value, type::DATA_TYPE kind);
    // Reads it into the property of the name, made where the record lacks it; false, with the
    // record as it was, where the text is no value of the kind.
    bool readProperty(Record& record, std::string_view name, type::DATA_TYPE kind);
    bool enterBlock();
    bool fail(const char* text);
    bool fail(const char* format, std::string_view subject);

    std::string_view source_;
    std::size_t pos_ = 0;
    uint32_t line_ = 1;
    int32_t depth_ = 0;
    std::wstring error_;
    std::wstring sourceName_;

    // The token last read: its text, in the source or in token_, the assignment character and
    // the line it began on.
    std::string_view text_;
    bool textInSource_ = true;
    std::string token_;
    char assignChar_ = 0;
    uint32_t tokenLine_ = 1;

    // Room for the names handed on as strings; kept, so a long one is no new block.
    std::string name_;

    // Per brace depth, the keyword and property count of the child record read last there.
    std::vector<std::pair<std::string, unsigned>> lastShapes_;
};

}  // namespace kiv::data
