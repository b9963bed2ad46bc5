#include "kiv/data/recordtextparser.h"

#include <climits>

#include "kiv/base/base64.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/hotinline.h"
#include "kiv/data/record.h"
#include "kiv/data/recordtext.h"
#include "kiv/data/recordtextscan.h"
#include "kiv/log/log.h"
#include "kiv/store/btable.h"
#include "kivcommon/sourceorigin.h"

namespace kiv::data {

using namespace kiv::type;

namespace {

const char* const kNodeWithoutBrace = "节点缺少 {";
const char* const kBraceMismatch = "大括号不匹配";
const char* const kChildNotCreated = "创建子record失败";
const char* const kChildAfterAssign = "尝试读取子节点失败";
const char* const kQuotedWithoutBraceOrAssign = "子record设置缺少 {, 或自动类型属性缺失 =";
const char* const kUnknownType = "无效属性类型: %s";
const char* const kWordWithoutValue = "子节节点: %s 大括号不匹配 或 属性未赋值";
const char* const kBadValue = "值类型[%s]属性值格式错误";
const char* const kSymbolValue = "值类型[%s]属性值不能有符号";
const char* const kMissingAssign = "属性[%s]设置缺少 =";
const char* const kByteArrayNotQuoted = "bytearray类型属性[%s]值必须是一个base64编码字符串";
const char* const kTableNotQuoted = "btable类型属性[%s]值必须是一个base64编码字符串";
const char* const kRecordWithoutBrace = "属性[%s]设置 record 缺少 {";
const char* const kBadAutoValue = "自动值类型[%s]属性值格式错误";
const char* const kSymbolAutoValue = "自动值类型[%s]属性值不能有符号";
const char* const kTooDeep = "节点嵌套超过 512 层";
const char* const kTooLarge = "记录文本超过 2 GiB";
const char* const kNulInName = "名称含有空字符";

// Names and keywords end at a NUL byte in the binary form: one inside a name would read back
// as another name.
bool holdsNul(std::string_view name) {
    // Names are a few bytes long: a byte loop costs less than a library call.
    for (const char c : name) {
        if (c == '\0') return true;
    }
    return false;
}

// `into` becomes `text`, in the room it has: a general assign costs more than the copy of a
// few bytes.
inline void copyText(std::string_view text, std::string& into) {
    into.clear();
    into.append(text.data(), text.size());
}

using recordtextscan::ByteClass;
using recordtextscan::classOf;
using recordtextscan::isPlainByte;
using recordtextscan::kLineEnd;

}  // namespace

RecordTextParser::RecordTextParser(const std::wstring& sourceName) : sourceName_(sourceName) {}

bool RecordTextParser::parseRecord(const ByteArray& source, int& position, Record& target) {
    if (source.isEmpty()) return true;
    if (position < 0 || static_cast<unsigned>(position) > source.getLength()) {
        return fail(kNodeWithoutBrace);
    }
    std::size_t at = static_cast<std::size_t>(position);
    const bool ok = parseRecord(
        std::string_view(reinterpret_cast<const char*>(source.getBuffer()), source.getLength()), at,
        target);
    position = static_cast<int>(at);
    return ok;
}

bool RecordTextParser::parseRecord(std::string_view source, std::size_t& position, Record& target) {
    // Positions travel as signed 32-bit offsets.
    if (source.size() > static_cast<std::size_t>(INT_MAX)) return fail(kTooLarge);
    source_ = source;
    pos_ = position <= source.size() ? position : source.size();
    const bool ok = parseNode(target);
    position = pos_;
    return ok;
}

std::wstring RecordTextParser::errorLogText() const {
    return L"read record error: [" + sourceName_ + L"] line " + std::to_wstring(line_) + L", " +
           error_;
}

void RecordTextParser::logError() const {
    std::wstring origin;
    ansiToUnicode("[" + kivcommon::sourceInTree(__FILE__) + " , " + std::to_string(__LINE__) + "] ",
                  origin);
    logWriteRecord(L"record", origin + errorLogText(), 3.0f, false);
}

bool RecordTextParser::fail(const char* text) {
    ansiToUnicode(text, error_);
    return false;
}

bool RecordTextParser::fail(const char* format, std::string_view subject) {
    std::string text(format);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, subject);
    ansiToUnicode(text, error_);
    return false;
}

std::string_view RecordTextParser::keepText(std::string& keep) const {
    if (textInSource_) return text_;
    copyText(text_, keep);
    return keep;
}

Variant& RecordTextParser::propertyOf(Record& record, std::string_view name) {
    return record.propertyFromText(name);
}

void RecordTextParser::storeProperty(Record& record, std::string_view name, Variant& value) {
    propertyOf(record, name).swap(value);
}

void RecordTextParser::storeEmpty(Record& record, std::string_view name, DATA_TYPE kind) {
    Variant value;
    value.create(kind);
    storeProperty(record, name, value);
}

bool RecordTextParser::parseValue(Variant& value, DATA_TYPE kind) {
    return value.fromString(text_, kind);
}

bool RecordTextParser::readProperty(Record& record, std::string_view name, DATA_TYPE kind) {
    // Read in place: no value of its own to move in and destroy.
    const unsigned before = record.propertyCount();
    Variant& slot = propertyOf(record, name);
    if (parseValue(slot, kind)) return true;
    if (record.propertyCount() != before) {
        copyText(name, name_);
        record.removeProperty(name_);
    }
    return false;
}

KIV_HOT_INLINE bool RecordTextParser::readWordAt(std::size_t at, Token& token) {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    const char c = data[at];
    if (isPlainByte(c)) {
        const std::size_t end = recordtextscan::plainEnd(data, at + 1, size);
        const recordtextscan::WordEnd ending =
            end < size ? recordtextscan::wordEndOf(data[end]) : recordtextscan::kEndsInGeneralLoop;
        if (ending == recordtextscan::kEndsInGeneralLoop) return false;
        // A blank, line end or opening brace after the word is read with it.
        tokenLine_ = line_;
        text_ = std::string_view(data + at, end - at);
        textInSource_ = true;
        line_ += ending == recordtextscan::kEndsAtLineEnd;
        pos_ = end + (ending != recordtextscan::kEndsBefore);
        if (ending != recordtextscan::kEndsAtOpen) {
            token = Token::Word;
        } else {
            ++depth_;
            token = Token::Open;
        }
        return true;
    }
    if (c != '"' && c != '\'') return false;
    const std::size_t end = recordtextscan::quotedEnd(data, at + 1, size);
    if (end >= size || data[end] == '\\') return false;
    tokenLine_ = line_;
    text_ = std::string_view(data + at + 1, end - at - 1);
    textInSource_ = true;
    pos_ = end + 1;
    token = Token::Quoted;
    return true;
}

RecordTextParser::Token RecordTextParser::next(bool skipSeparators) {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    // Most tokens are a word or quoted text without escapes, or one structural byte, after
    // blanks: they are read here at once. Comments, escapes and words running into a quote or
    // a slash go through the general loop below from the token's first byte.
    std::size_t at = pos_;
    for (;;) {
        at = recordtextscan::blanksEnd(data, at, size, line_);
        pos_ = at;
        if (at < size) {
            Token token;
            if (readWordAt(at, token)) return token;
            const char c = data[at];
            if (!isPlainByte(c) && c != '"' && c != '\'' && c != '/' && c != '*') {
                text_ = std::string_view();
                textInSource_ = true;
                pos_ = at + 1;
                switch (c) {
                    case ',':
                    case ';':
                        if (!skipSeparators) {
                            tokenLine_ = line_;
                            return Token::Separator;
                        }
                        ++at;
                        continue;
                    case ':':
                    case '=':
                        tokenLine_ = line_;
                        assignChar_ = c;
                        return Token::Assign;
                    case '{':
                        tokenLine_ = line_;
                        ++depth_;
                        return Token::Open;
                    default:  // '}'
                        tokenLine_ = line_;
                        --depth_;
                        return Token::Close;
                }
            }
        }
        break;
    }
    const Token token = readGeneral(skipSeparators);
    text_ = token_;
    textInSource_ = false;
    return token;
}

RecordTextParser::Token RecordTextParser::readGeneral(bool skipSeparators) {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    enum class Mode { Normal, BlockComment, LineComment, Quoted };
    token_.clear();
    Mode mode = Mode::Normal;
    bool escape = false;
    char previous = 0;
    while (pos_ < size) {
        const char c = data[pos_++];
        switch (mode) {
            case Mode::BlockComment:
                if (c == '\n') {
                    ++line_;
                } else if (c == '/' && previous == '*') {
                    mode = Mode::Normal;
                    previous = 0;  // the closing "/" opens nothing
                    continue;
                }
                previous = c;
                continue;
            case Mode::LineComment:
                if (c == '\n') {
                    ++line_;
                    mode = Mode::Normal;
                    if (!token_.empty()) return Token::Word;
                }
                previous = c;
                continue;
            case Mode::Quoted:
                if (escape) {
                    token_ += c;
                    escape = false;
                } else if (c == '"' || c == '\'') {
                    return Token::Quoted;
                } else if (c == '\\') {
                    escape = true;
                } else {
                    // Quoted text comes in runs without quotes or escapes; take the run at once.
                    const std::size_t start = pos_ - 1;
                    while (pos_ < size && data[pos_] != '"' && data[pos_] != '\'' &&
                           data[pos_] != '\\') {
                        ++pos_;
                    }
                    token_.append(data + start, pos_ - start);
                }
                continue;
            case Mode::Normal:
                break;
        }
        switch (c) {
            case '\n':
                ++line_;
                [[fallthrough]];
            case ' ':
            case '\t':
            case '\r':
                if (!token_.empty()) return Token::Word;
                break;
            case '"':
            case '\'':
                if (token_.empty()) tokenLine_ = line_;
                mode = Mode::Quoted;
                break;
            case '*':
                if (previous == '/') {
                    if (!token_.empty()) token_.pop_back();
                    mode = Mode::BlockComment;
                    break;
                }
                if (token_.empty()) tokenLine_ = line_;
                token_ += c;
                break;
            case '/':
                if (previous == '/') {
                    if (!token_.empty()) token_.pop_back();
                    mode = Mode::LineComment;
                    break;
                }
                if (token_.empty()) tokenLine_ = line_;
                token_ += c;
                break;
            case ',':
            case ';':
                if (!token_.empty()) {
                    --pos_;
                    return Token::Word;
                }
                if (!skipSeparators) {
                    tokenLine_ = line_;
                    return Token::Separator;
                }
                break;
            case ':':
            case '=':
                if (!token_.empty()) {
                    --pos_;
                    return Token::Word;
                }
                tokenLine_ = line_;
                assignChar_ = c;
                return Token::Assign;
            case '{':
                if (token_.empty()) tokenLine_ = line_;
                ++depth_;
                return Token::Open;
            case '}':
                if (!token_.empty()) {
                    --pos_;
                    return Token::Word;
                }
                tokenLine_ = line_;
                --depth_;
                return Token::Close;
            default: {
                // Ordinary bytes come in runs; take the whole run at once.
                if (token_.empty()) tokenLine_ = line_;
                const std::size_t start = pos_ - 1;
                while (pos_ < size && isPlainByte(data[pos_])) ++pos_;
                token_.append(data + start, pos_ - start);
                previous = data[pos_ - 1];
                continue;
            }
        }
        previous = c;
    }
    token_.clear();  // word text cut off by the end of the source is lost
    return Token::End;
}

bool RecordTextParser::assignmentNext() {
    if (pos_ >= source_.size()) return false;
    const char c = source_[pos_];
    if (c != '=' && c != ':') return false;
    text_ = std::string_view();
    textInSource_ = true;
    assignChar_ = c;
    tokenLine_ = line_;
    ++pos_;
    return true;
}

bool RecordTextParser::enterBlock() {
    return depth_ <= kMaxDepth || fail(kTooDeep);
}

bool RecordTextParser::parseNode(Record& target) {
    const Token first = next(true);
    std::string keyword;
    if (first == Token::Word || first == Token::Quoted) {
        copyText(text_, keyword);
        if (next(false) != Token::Open) return fail(kNodeWithoutBrace);
    } else if (first == Token::Open) {
        copyText(text_, keyword);
    } else {
        return fail(kNodeWithoutBrace);
    }
    if (holdsNul(keyword)) return fail(kNulInName);
    if (!enterBlock()) return false;
    target.setKeyword(keyword);
    return parseBody(target);
}

bool RecordTextParser::parseChildBody(Record& parent, std::string_view keyword) {
    if (!enterBlock()) return false;
    if (!parent.isValid()) return fail(kChildNotCreated);
    if (holdsNul(keyword)) return fail(kNulInName);
    // Records of one keyword at one depth (siblings, cousins) mostly carry the same properties:
    // room for them in the child's own block.
    const std::size_t level = static_cast<std::size_t>(depth_);
    const bool shapeKnown = level < lastShapes_.size() && lastShapes_[level].first == keyword &&
                            lastShapes_[level].second > 0;
    copyText(keyword, name_);
    Record& child =
        shapeKnown ? parent.pushWithRoom(name_, lastShapes_[level].second) : parent.push(name_);
    if (!parseBody(child)) return false;
    if (lastShapes_.size() <= level) lastShapes_.resize(level + 1);
    if (lastShapes_[level].first != keyword) copyText(keyword, lastShapes_[level].first);
    lastShapes_[level].second = child.propertyCount();
    return true;
}

bool RecordTextParser::parseBody(Record& record) {
    for (;;) {
        switch (next(true)) {
            case Token::Close:
                return true;
            case Token::End:
                if (depth_ == 0) return true;
                return fail(kBraceMismatch);
            case Token::Separator:
                break;
            case Token::Open: {
                std::string keep;
                if (!parseChildBody(record, keepText(keep))) return false;
                break;
            }
            case Token::Assign: {
                std::string keyword(1, assignChar_);
                if (next(false) != Token::Open) return fail(kChildAfterAssign);
                keyword.append(text_.data(), text_.size());
                if (!parseChildBody(record, keyword)) return false;
                break;
            }
            case Token::Quoted: {
                std::string keep;
                const std::string_view quoted = keepText(keep);
                const Token after = next(false);
                bool ok;
                if (after == Token::Open) {
                    ok = parseChildBody(record, quoted);
                } else if (after == Token::Assign) {
                    ok = parseAutoProperty(record, quoted);
                } else {
                    ok = fail(kQuotedWithoutBraceOrAssign);
                }
                if (!ok) return false;
                break;
            }
            case Token::Word: {
                std::string keepWord;
                const std::string_view word = keepText(keepWord);
                const uint32_t wordLine = tokenLine_;
                // A type word mostly has its name after one blank, taken with the word.
                Token after;
                if (pos_ >= source_.size() || !readWordAt(pos_, after)) after = next(true);
                bool ok = true;
                if (after == Token::Open) {
                    ok = parseChildBody(record, word);
                } else if (after == Token::Assign) {
                    ok = parseAutoProperty(record, word);
                } else if (after == Token::Word || after == Token::Quoted) {
                    DATA_TYPE kind;
                    if (!recordTextKindOf(word, kind)) {
                        if (tokenLine_ == wordLine) return fail(kUnknownType, word);
                        line_ = wordLine;
                        return fail(kWordWithoutValue, word);
                    }
                    std::string keepName;
                    const std::string_view name = keepText(keepName);
                    if (holdsNul(name)) return fail(kNulInName);
                    switch (kind) {
                        case TYPE_BYTEARRAY:
                        case TYPE_TABLE:
                            ok = parseEncodedProperty(record, kind, name);
                            break;
                        case TYPE_RECORD:
                            ok = parseRecordProperty(record, name);
                            break;
                        default:
                            ok = parseGeneralProperty(record, kind, name);
                            break;
                    }
                } else if (after == Token::Close) {
                    // A word without a value before a closing brace is dropped; the brace
                    // closes this body.
                    return true;
                }
                // At the end of the text the word is dropped and the next read reports the
                // missing brace.
                if (!ok) return false;
                break;
            }
        }
    }
}

bool RecordTextParser::parseGeneralProperty(Record& record, DATA_TYPE kind, std::string_view name) {
    const Token after = assignmentNext() ? Token::Assign : next(false);
    if (after == Token::Separator) {
        storeEmpty(record, name, kind);
        return true;
    }
    if (after != Token::Assign) return fail(kMissingAssign, name);
    // The value mostly follows the assignment at once.
    Token value;
    if (pos_ >= source_.size() || !readWordAt(pos_, value)) value = next(false);
    if (value != Token::Word && value != Token::Quoted) return fail(kSymbolValue, name);
    if (!readProperty(record, name, kind)) return fail(kBadValue, name);
    return true;
}

bool RecordTextParser::parseEncodedProperty(Record& record, DATA_TYPE kind, std::string_view name) {
    const Token after = next(false);
    if (after == Token::Separator) {
        storeEmpty(record, name, kind);
        return true;
    }
    if (after != Token::Assign) return fail(kMissingAssign, name);
    if (next(false) != Token::Quoted) {
        return fail(kind == TYPE_TABLE ? kTableNotQuoted : kByteArrayNotQuoted, name);
    }
    if (text_.empty()) {
        storeEmpty(record, name, kind);
        return true;
    }
    std::string bytes;
    Base64Decode(reinterpret_cast<const unsigned char*>(text_.data()), text_.size(), bytes);
    Variant value;
    value.create(kind);
    if (kind == TYPE_BYTEARRAY) {
        value.toByteArray()->create(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<unsigned>(bytes.size()));
    } else {
        BTable* table = value.toTable();
        ByteArray form;
        form.create(reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<unsigned>(bytes.size()));
        table->create(BTABLE_BASE);
        table->read(form, true);  // a table that does not read stays as far as it got
    }
    storeProperty(record, name, value);
    return true;
}

bool RecordTextParser::parseRecordProperty(Record& record, std::string_view name) {
    const Token after = next(false);
    if (after == Token::Separator) {
        storeEmpty(record, name, TYPE_RECORD);
        return true;
    }
    if (after != Token::Assign) return fail(kMissingAssign, name);
    std::string keyword;
    const Token value = next(false);
    if (value == Token::Word || value == Token::Quoted) {
        copyText(text_, keyword);
        if (next(false) != Token::Open) return fail(kRecordWithoutBrace, name);
    } else if (value == Token::Open) {
        copyText(text_, keyword);
    } else {
        return fail(kRecordWithoutBrace, name);
    }
    if (holdsNul(keyword)) return fail(kNulInName);
    if (!enterBlock()) return false;
    Variant& slot = propertyOf(record, name);
    slot.create(TYPE_RECORD);
    Record* inner = slot.toRecord();
    if (inner == nullptr) return parseBody(Record::nil());
    inner->setKeyword(keyword);
    return parseBody(*inner);
}

bool RecordTextParser::parseAutoProperty(Record& record, std::string_view name) {
    if (holdsNul(name)) return fail(kNulInName);
    const Token value = next(false);
    if (value == Token::Open) {
        // Repeated blocks for one name merge into one child.
        if (!enterBlock()) return false;
        if (!record.isValid()) return fail(kChildNotCreated);
        copyText(name, name_);
        Record& existing = record.at(name_);
        return parseBody(existing.isValid() ? existing : record.push(name_));
    }
    DATA_TYPE kind;
    if (value == Token::Quoted) {
        kind = TYPE_WSTR;
    } else if (value == Token::Word) {
        if (text_ == "true" || text_ == "false") {
            kind = TYPE_BOOL;
        } else if (text_.find('.') != std::string_view::npos) {
            kind = TYPE_DOUBLE;
        } else {
            kind = TYPE_INT64;
        }
    } else {
        return fail(kSymbolAutoValue, name);
    }
    if (!readProperty(record, name, kind)) return fail(kBadAutoValue, name);
    return true;
}

bool Record::loadFromString(const std::string& text) {
    if (!isValid()) return false;
    clear();
    RecordTextParser parser;
    std::size_t position = 0;
    if (parser.parseRecord(std::string_view(text), position, *this)) return true;
    parser.logError();
    return false;
}

}  // namespace kiv::data
