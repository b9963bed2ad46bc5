#include "kiv.utility/templates/templateengine.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::utility {

namespace {

enum Kind : unsigned {
    kText = 1,
    kVar = 2,
    kIf = 4,
    kElsif = 8,
    kElse = 16,
    kEndIf = 32,
    kInclude = 64,
    kLoop = 128,
    kBreak = 256,
    kContinue = 512,
    kEndLoop = 1024,
};

struct Keyword {
    const char* text;
    Kind kind;
};
// Compared in this order, without regard to case, as prefixes.
constexpr Keyword kKeywords[] = {{"TMPL_VAR", kVar},     {"TMPL_INCLUDE", kInclude},
                                 {"TMPL_IF", kIf},       {"TMPL_ELSIF", kElsif},
                                 {"TMPL_ELSE", kElse},   {"/TMPL_IF", kEndIf},
                                 {"TMPL_LOOP", kLoop},   {"/TMPL_LOOP", kEndLoop},
                                 {"TMPL_BREAK", kBreak}, {"TMPL_CONTINUE", kContinue}};

const char* keywordOf(Kind kind) {
    for (const Keyword& keyword : kKeywords) {
        if (keyword.kind == kind) return keyword.text;
    }
    return "";
}

constexpr unsigned kNamedKinds = kVar | kInclude | kIf | kElsif | kLoop;
constexpr unsigned kNotSelfClosing = kIf | kEndIf | kLoop | kEndLoop;

class NewAllocator : public TemplateAllocator {
public:
    void* allocate(std::size_t bytes) override { return ::operator new(bytes, std::nothrow); }
    void release(void* block) override { ::operator delete(block); }
};

// The output of one call, shared by its included templates: bytes gather here and reach the
// stream in large blocks, never more of them than the call's bound.
class TemplateOutput {
public:
    TemplateOutput(std::ostream& stream, std::size_t limit) : stream_(stream), left_(limit) {}
    ~TemplateOutput() { flush(); }
    TemplateOutput(const TemplateOutput&) = delete;
    TemplateOutput& operator=(const TemplateOutput&) = delete;

    // True once a write did not fit in the bound; the bytes that fitted went out.
    bool full() const { return full_; }

    void write(const char* bytes, std::size_t count) {
        if (count > left_) {
            count = left_;
            full_ = true;
        }
        left_ -= count;
        if (used_ + count > sizeof block_) {
            flush();
            if (count >= sizeof block_) {
                stream_.write(bytes, static_cast<std::streamsize>(count));
                return;
            }
        }
        std::memcpy(block_ + used_, bytes, count);
        used_ += count;
    }
    void flush() {
        if (used_ == 0) return;
        stream_.write(block_, static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    std::ostream& stream_;
    char block_[16384];
    std::size_t used_ = 0;
    std::size_t left_;
    bool full_ = false;
};

// The includes one call may expand, shared by its included templates.
struct IncludeBudget {
    std::size_t limit;
    std::size_t expanded = 0;
};

struct TemplateSource;

struct Node {
    Kind kind = kText;
    Node* next = nullptr;
    int line = 0;
    std::string_view text;  // a text node's bytes, inside the template text
    bool plainText = true;  // no backslash in them: they are written as they are
    std::string_view name;
    bool hasDefault = false;
    std::string_view defaultValue;
    TemplateFormatFunction format = nullptr;
    bool hasValue = false;
    std::string_view value;
    Node* trueList = nullptr;
    Node* elsif = nullptr;     // the next TMPL_ELSIF
    Node* elseList = nullptr;  // after TMPL_ELSE
    Node* body = nullptr;
    int level = 1;
    TemplateSource* included = nullptr;
};

struct NodeList {
    Node* head = nullptr;
    Node* tail = nullptr;
    void append(Node* node) {
        node->next = nullptr;
        if (tail != nullptr) {
            tail->next = node;
        } else {
            head = node;
        }
        tail = node;
    }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isUnquotedValueChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

bool startsWithNoCase(const char* at, const char* prefix) {
    for (; *prefix != '\0'; ++at, ++prefix) {
        char c = *at;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        char p = *prefix;
        if (p >= 'a' && p <= 'z') p = static_cast<char>(p - 'a' + 'A');
        if (c != p) return false;
    }
    return true;
}

// The leading decimal integer after optional blanks and a sign; 0 when there is none.
long leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 100000000) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One template being parsed and written: its text, its tree, its position and counters.
struct TemplateSource {
    TemplateSource(TemplateAllocator& memory, TemplateOutput& output, IncludeBudget& budget,
                   std::ostream* messageStream, const TemplateFormatList* formatList, int depth,
                   std::string topFolder)
        : allocator(memory),
          out(output),
          includes(budget),
          messages(messageStream),
          formats(formatList),
          includeDepth(depth),
          top(std::move(topFolder)) {}
    ~TemplateSource() {
        for (Node* node : nodes) {
            delete node->included;
            node->~Node();
            allocator.release(node);
        }
        if (buffer != nullptr) allocator.release(buffer);
    }
    TemplateSource(const TemplateSource&) = delete;
    TemplateSource& operator=(const TemplateSource&) = delete;

    TemplateAllocator& allocator;
    TemplateOutput& out;
    IncludeBudget& includes;
    std::ostream* messages;
    const TemplateFormatList* formats;
    int includeDepth;
    std::string top;  // the canonical folder of the call's own template; empty: none

    std::string path = "(none)";
    char* buffer = nullptr;  // the text read from the file
    const char* text = "";
    std::size_t length = 0;
    std::vector<Node*> nodes;
    Node* tree = nullptr;
    std::size_t position = 0;
    Node* pending = nullptr;
    Node* current = nullptr;
    int line = 1;
    bool error = false;
    int loopDepth = 0;
    int breakCount = 0;
    int continueCount = 0;
};

void* allocateOrThrow(TemplateAllocator& allocator, std::size_t bytes) {
    void* block = allocator.allocate(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

Node* newNode(TemplateSource& source, Kind kind, int line) {
    void* block = allocateOrThrow(source.allocator, sizeof(Node));
    Node* node = new (block) Node();
    try {
        source.nodes.push_back(node);
    } catch (...) {
        node->~Node();
        source.allocator.release(block);
        throw;
    }
    node->kind = kind;
    node->line = line;
    return node;
}

template <class... Pieces>
void message(TemplateSource& source, const Pieces&... pieces) {
    if (source.messages != nullptr) (*source.messages << ... << pieces);
}

// Reads the template: the given text, or the whole file. False (with its message) when there
// is neither or the file cannot be read in full.
bool readTemplateText(TemplateSource& source, const char* path, const char* text) {
    if (path != nullptr) source.path = path;
    if (text != nullptr) {
        source.text = text;
        source.length = std::strlen(text);
        return true;
    }
    if (path == nullptr) {
        message(source, "C Template library: no template specified\n");
        return false;
    }
    struct stat info {};
    std::FILE* file = nullptr;
    if (stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0) {
        file = std::fopen(path, "rb");
    }
    bool whole = false;
    if (file != nullptr) {
        const auto size = static_cast<std::size_t>(info.st_size);
        source.buffer = static_cast<char*>(allocateOrThrow(source.allocator, size + 1));
        whole = std::fread(source.buffer, 1, size, file) == size;
        std::fclose(file);
        source.buffer[size] = '\0';
        source.text = source.buffer;
        source.length = size;
    }
    if (!whole) {
        message(source, "C Template library: failed to read template from file \"", path, "\"\n");
    }
    return whole;
}

void skipBlanks(TemplateSource& source, std::size_t& at) {
    while (at < source.length && isBlank(source.text[at])) {
        if (source.text[at] == '\n') ++source.line;
        ++at;
    }
}

struct Attributes {
    bool seen[3] = {};
    std::string_view values[3];
};

// The attribute names a tag kind accepts.
std::vector<const char*> attributeNames(Kind kind, bool blankAfterKeyword) {
    switch (kind) {
        case kVar:
            return {"name", "fmt", "default"};
        case kIf:
        case kElsif:
            return {"name", "value"};
        case kInclude:
        case kLoop:
            return {"name"};
        case kBreak:
        case kContinue:
            if (blankAfterKeyword) return {"level"};
            return {};
        default:
            return {};
    }
}

// Reads the attributes at `at`; stops at the first text that is no unread attribute of the
// tag. False when a value is malformed.
bool readAttributes(TemplateSource& source, std::size_t& at, const std::vector<const char*>& names,
                    Attributes& attributes) {
    for (;;) {
        std::size_t index = names.size();
        std::size_t after = at;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (attributes.seen[i]) continue;
            const std::size_t nameLength = std::strlen(names[i]);
            if (at + nameLength > source.length) continue;
            if (!startsWithNoCase(source.text + at, names[i])) continue;
            std::size_t probe = at + nameLength;
            const int line = source.line;
            skipBlanks(source, probe);
            if (probe < source.length && source.text[probe] == '=') {
                index = i;
                after = probe + 1;
                break;
            }
            source.line = line;
        }
        if (index == names.size()) return true;
        skipBlanks(source, after);
        if (after >= source.length) return false;
        const char quote = source.text[after];
        std::string_view value;
        if (quote == '"' || quote == '\'') {
            std::size_t end = after + 1;
            while (end < source.length && source.text[end] != quote && source.text[end] != '\n') {
                ++end;
            }
            if (end >= source.length || source.text[end] != quote) return false;
            value = std::string_view(source.text + after + 1, end - after - 1);
            after = end + 1;
        } else {
            std::size_t end = after;
            while (end < source.length && isUnquotedValueChar(source.text[end])) ++end;
            if (end == after) return false;
            value = std::string_view(source.text + after, end - after);
            after = end;
        }
        attributes.seen[index] = true;
        attributes.values[index] = value;
        at = after;
        skipBlanks(source, at);
    }
}

// A tag at the "<" at `start`, or null: no keyword, or a bad tag (told, written literally).
Node* readTag(TemplateSource& source, std::size_t start) {
    const int savedLine = source.line;
    std::size_t at = start + 1;
    bool commentForm = false;
    if (at + 3 <= source.length && std::strncmp(source.text + at, "!--", 3) == 0) {
        commentForm = true;
        at += 3;
        skipBlanks(source, at);
    }
    const int tagLine = source.line;
    const Keyword* keyword = nullptr;
    for (const Keyword& candidate : kKeywords) {
        const std::size_t size = std::strlen(candidate.text);
        if (at + size <= source.length && startsWithNoCase(source.text + at, candidate.text)) {
            keyword = &candidate;
            break;
        }
    }
    if (keyword == nullptr) {
        source.line = savedLine;
        return nullptr;
    }
    const Kind kind = keyword->kind;
    at += std::strlen(keyword->text);
    const std::size_t beforeBlanks = at;
    skipBlanks(source, at);
    const bool blankAfterKeyword = at > beforeBlanks;

    const std::vector<const char*> names = attributeNames(kind, blankAfterKeyword);
    Attributes attributes;
    bool failed = (kind & kNamedKinds) != 0 && !blankAfterKeyword;
    if (!failed) failed = !readAttributes(source, at, names, attributes);
    std::size_t end = at;
    if (!failed) {
        if (commentForm) {
            failed = !(at + 3 <= source.length && std::strncmp(source.text + at, "-->", 3) == 0);
            end = at + 3;
        } else if (at < source.length && source.text[at] == '>') {
            end = at + 1;
        } else if ((kind & kNotSelfClosing) == 0 && at + 2 <= source.length &&
                   std::strncmp(source.text + at, "/>", 2) == 0) {
            end = at + 2;
        } else {
            failed = true;
        }
    }

    const char* reason = nullptr;
    TemplateFormatFunction format = nullptr;
    long level = 1;
    if (failed) {
        reason = "";
    } else if ((kind & kNamedKinds) != 0 && !attributes.seen[0]) {
        reason = "(missing \"name=\" attribute) ";
    } else if (kind == kVar && attributes.seen[1] &&
               (source.formats == nullptr ||
                (format = source.formats->find(attributes.values[1])) == nullptr)) {
        reason = "(bad \"fmt=\" attribute) ";
    } else if (kind == kInclude && source.includeDepth >= kTemplateIncludeDepth) {
        reason = "(check for include cycle) ";
    } else if (kind == kBreak || kind == kContinue) {
        if (source.loopDepth < 1) {
            reason = "(not inside a loop) ";
        } else if (attributes.seen[0]) {
            level = leadingInteger(attributes.values[0]);
            if (level < 1 || level > source.loopDepth) reason = "(bad \"level=\" attribute) ";
        }
    }
    if (reason != nullptr) {
        source.line = savedLine;
        message(source, "Ignoring bad ", keyword->text, " tag ", reason, "in file \"", source.path,
                "\" line ", tagLine, "\n");
        return nullptr;
    }

    Node* node = newNode(source, kind, tagLine);
    if ((kind & kNamedKinds) != 0) node->name = attributes.values[0];
    if (kind == kVar) {
        node->format = format;
        node->hasDefault = attributes.seen[2];
        node->defaultValue = attributes.values[2];
    } else if (kind == kIf || kind == kElsif) {
        node->hasValue = attributes.seen[1];
        node->value = attributes.values[1];
    } else if (kind == kBreak || kind == kContinue) {
        node->level = static_cast<int>(level);
    }
    source.position = end;
    return node;
}

Node* textNode(TemplateSource& source, std::size_t start, std::size_t end, int line) {
    Node* node = newNode(source, kText, line);
    node->text = std::string_view(source.text + start, end - start);
    node->plainText = node->text.find('\\') == std::string_view::npos;
    return node;
}

// The next token: a text node (the literal text before a tag or comment), a tag, or null.
Node* scanToken(TemplateSource& source) {
    if (source.pending != nullptr) {
        Node* held = source.pending;
        source.pending = nullptr;
        return held;
    }
    const char* text = source.text;
    std::size_t textStart = source.position;
    std::size_t at = source.position;
    for (;;) {
        // Jump to the next byte that matters.
        while (at < source.length && text[at] != '<' && text[at] != '\n') ++at;
        if (at >= source.length) {
            source.position = at;
            return at > textStart ? textNode(source, textStart, at, source.line) : nullptr;
        }
        if (text[at] == '\n') {
            ++source.line;
            ++at;
            continue;
        }
        if (at + 1 < source.length && text[at + 1] == '*') {
            const char* close =
                static_cast<const char*>(memmem(text + at + 2, source.length - at - 2, "*>", 2));
            if (close != nullptr) {
                const std::size_t after = static_cast<std::size_t>(close - text) + 2;
                for (std::size_t i = at; i < after; ++i) {
                    if (text[i] == '\n') ++source.line;
                }
                source.position = after;
                if (at > textStart) {
                    // The literal text before the comment; its line count was taken already.
                    return textNode(source, textStart, at, source.line);
                }
                textStart = at = after;
                continue;
            }
            message(source, "\"<*\" in file \"", source.path, "\" line ", source.line,
                    " has no \"*>\"\n");
            source.error = true;
            ++at;
            continue;
        }
        if (Node* tag = readTag(source, at)) {
            if (at > textStart) {
                Node* node = textNode(source, textStart, at, tag->line);
                source.pending = tag;
                return node;
            }
            return tag;
        }
        ++at;
    }
}

void advance(TemplateSource& source) {
    source.current = scanToken(source);
}

Node* parseList(TemplateSource& source, unsigned endSet) {
    advance(source);
    NodeList list;
    while (Node* token = source.current) {
        switch (token->kind) {
            case kText:
            case kVar:
            case kInclude:
            case kBreak:
            case kContinue:
                list.append(token);
                advance(source);
                break;
            case kIf: {
                const unsigned branchEnds = endSet | kElsif | kElse | kEndIf;
                token->trueList = parseList(source, branchEnds);
                Node* last = token;
                while (source.current != nullptr && source.current->kind == kElsif) {
                    Node* branch = source.current;
                    last->elsif = branch;
                    branch->trueList = parseList(source, branchEnds);
                    last = branch;
                }
                if (source.current != nullptr && source.current->kind == kElse) {
                    last->elseList = parseList(source, endSet | kEndIf);
                }
                if (source.current != nullptr && source.current->kind == kEndIf) {
                    advance(source);
                } else {
                    message(source, "TMPL_IF tag in file \"", source.path, "\" line ", token->line,
                            " has no /TMPL_IF tag\n");
                    source.error = true;
                }
                list.append(token);
                break;
            }
            case kLoop:
                ++source.loopDepth;
                token->body = parseList(source, endSet | kEndLoop);
                --source.loopDepth;
                if (source.current != nullptr && source.current->kind == kEndLoop) {
                    advance(source);
                } else {
                    message(source, "TMPL_LOOP tag in file \"", source.path, "\" line ",
                            token->line, " has no /TMPL_LOOP tag\n");
                    source.error = true;
                }
                list.append(token);
                break;
            default:  // a branch or closing tag
                if ((token->kind & endSet) != 0) return list.head;
                message(source, "Unexpected ", keywordOf(token->kind), " tag in file \"",
                        source.path, "\" line ", token->line, "\n");
                source.error = true;
                advance(source);
                break;
        }
    }
    return list.head;
}

// Literal text: a backslash before a line end goes with it; two backslashes before a line
// end write one backslash and the line end.
void writeText(TemplateOutput& out, std::string_view text) {
    std::size_t run = 0;
    std::size_t at = 0;
    const auto lineEndAt = [&](std::size_t i) -> std::size_t {
        if (i < text.size() && text[i] == '\n') return 1;
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') return 2;
        return 0;
    };
    while (at < text.size()) {
        const void* found = std::memchr(text.data() + at, '\\', text.size() - at);
        if (found == nullptr) break;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (const std::size_t end = lineEndAt(at + 1)) {
            out.write(text.data() + run, at - run);
            at += 1 + end;
            run = at;
        } else if (at + 1 < text.size() && text[at + 1] == '\\' && lineEndAt(at + 2) != 0) {
            out.write(text.data() + run, at + 1 - run);
            at += 2;  // the line end follows as text
            run = at;
        } else {
            ++at;
        }
    }
    out.write(text.data() + run, text.size() - run);
}

bool conditionHolds(const Node* node, const TemplateVarList* row) {
    const TemplateVariable* variable = row != nullptr ? row->findVariable(node->name) : nullptr;
    const TemplateLoop* loop =
        variable == nullptr && row != nullptr ? row->findLoop(node->name) : nullptr;
    if (!node->hasValue) return variable != nullptr ? !variable->value.empty() : loop != nullptr;
    if (variable != nullptr) return variable->value == node->value;
    return node->value.empty() && loop == nullptr;
}

void writeList(TemplateSource& source, const Node* list, const TemplateVarList* row);

// The file an include names, or empty when it may not be read: absolute names, and names
// that leave the top template's folder.
std::string includePath(const TemplateSource& source, std::string_view name) {
    if (name.empty() || name.front() == '/' || source.top.empty()) return std::string();
    std::string_view rest = name;
    if (rest.substr(0, 4) == ".../") rest.remove_prefix(4);
    std::string folder = folderOf(source.path);
    if (folder.empty()) folder = "./";
    const std::string path = folder + std::string(rest);
    std::error_code failure;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failure);
    if (failure) return std::string();
    const std::string resolved = canonical.string();
    if (resolved.compare(0, source.top.size(), source.top) != 0) return std::string();
    return path;
}

void writeInclude(TemplateSource& source, Node* node, const TemplateVarList* row) {
    if (source.includes.expanded == source.includes.limit) {
        message(source, "C Template library: the limit of ", source.includes.limit,
                " includes is reached in file \"", source.path, "\" line ", node->line, "\n");
        source.error = true;
        return;
    }
    ++source.includes.expanded;
    if (node->included == nullptr) {
        auto included = std::make_unique<TemplateSource>(
            source.allocator, source.out, source.includes, source.messages, source.formats,
            source.includeDepth + 1, source.top);
        const std::string path = includePath(source, node->name);
        if (path.empty()) {
            message(source, "C Template library: failed to read template from file \"",
                    std::string(node->name), "\"\n");
            source.error = true;
            return;
        }
        if (!readTemplateText(*included, path.c_str(), nullptr)) {
            source.error = true;
            return;
        }
        included->tree = parseList(*included, 0);
        node->included = included.release();
    }
    TemplateSource& included = *node->included;
    included.breakCount = included.continueCount = 0;
    writeList(included, included.tree, row);
    if (included.error) source.error = true;
}

void writeList(TemplateSource& source, const Node* list, const TemplateVarList* row) {
    for (const Node* node = list; node != nullptr; node = node->next) {
        if (source.breakCount > 0 || source.continueCount > 0 || source.error) return;
        switch (node->kind) {
            case kText:
                if (node->plainText) {
                    source.out.write(node->text.data(), node->text.size());
                } else {
                    writeText(source.out, node->text);
                }
                if (source.out.full()) source.error = true;
                break;
            case kVar: {
                const TemplateVariable* variable =
                    row != nullptr ? row->findVariable(node->name) : nullptr;
                std::string_view value;
                if (variable != nullptr) {
                    value = variable->value;
                } else if (node->hasDefault) {
                    value = node->defaultValue;
                } else {
                    break;
                }
                if (node->format != nullptr) {
                    std::ostringstream formatted;
                    node->format(value, formatted);
                    const std::string bytes = formatted.str();
                    source.out.write(bytes.data(), bytes.size());
                } else {
                    source.out.write(value.data(), value.size());
                }
                if (source.out.full()) source.error = true;
                break;
            }
            case kIf:
            case kElsif: {
                const Node* branch = node;
                while (branch != nullptr && !conditionHolds(branch, row) &&
                       branch->elsif != nullptr) {
                    branch = branch->elsif;
                }
                if (conditionHolds(branch, row)) {
                    writeList(source, branch->trueList, row);
                } else {
                    writeList(source, branch->elseList, row);
                }
                break;
            }
            case kInclude:
                writeInclude(source, const_cast<Node*>(node), row);
                break;
            case kLoop: {
                const TemplateLoop* loop = row != nullptr ? row->findLoop(node->name) : nullptr;
                if (loop == nullptr) break;
                for (const TemplateVarList* each = loop->firstRow(); each != nullptr;
                     each = TemplateLoop::nextRow(each)) {
                    writeList(source, node->body, each);
                    if (source.breakCount > 0) {
                        --source.breakCount;
                        break;
                    }
                    if (source.continueCount > 0 && --source.continueCount > 0) break;
                    if (source.error) break;
                }
                break;
            }
            case kBreak:
                source.breakCount = node->level;
                return;
            case kContinue:
                source.continueCount = node->level;
                return;
            default:
                break;
        }
    }
}

std::string canonicalFolderOf(const char* path) {
    if (path == nullptr) return std::string();
    std::string folder = folderOf(path);
    if (folder.empty()) folder = "./";
    std::error_code failure;
    std::string canonical = std::filesystem::weakly_canonical(folder, failure).string();
    if (failure || canonical.empty()) return std::string();
    if (canonical.back() != '/') canonical += '/';
    return canonical;
}

}  // namespace

int writeTemplate(const char* path, const char* text, const TemplateFormatList* formats,
                  const TemplateVarList* vars, std::ostream& out, std::ostream* messages,
                  TemplateAllocator* allocator, const TemplateLimits& limits) {
    NewAllocator fallback;
    TemplateAllocator& memory = allocator != nullptr ? *allocator : fallback;
    TemplateOutput output(out, limits.outputBytes);
    IncludeBudget includes{limits.includes};
    try {
        TemplateSource source(memory, output, includes, messages, formats, 0,
                              canonicalFolderOf(path));
        if (!readTemplateText(source, path, text)) return -1;
        source.tree = parseList(source, 0);
        writeList(source, source.tree, vars);
        if (output.full()) {
            message(source, "C Template library: the output reaches its limit of ",
                    limits.outputBytes, " bytes\n");
        }
        return source.error ? -1 : 0;
    } catch (const std::bad_alloc&) {
        if (messages != nullptr) *messages << "C Template library: out of memory\n";
        return -1;
    }
}

}  // namespace kiv::utility
