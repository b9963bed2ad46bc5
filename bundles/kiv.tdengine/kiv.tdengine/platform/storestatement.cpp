#include "kiv.tdengine/platform/storestatement.h"

#include <cctype>
#include <charconv>

#include "kiv.tdengine/tdidentifier.h"

namespace kiv::tdengine::platform {

namespace {

struct Token {
    enum Type { kWord, kNumber, kSymbol };
    Type type;
    std::string text;  // words lower-cased
};

bool isWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool isWordChar(char c) {
    return isWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool isNumberChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == 'e' || c == 'E' ||
           c == '+' || c == '-';
}

bool tokenize(const std::string& text, std::vector<Token>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ') {
            ++i;
        } else if (isWordStart(c)) {
            std::size_t end = i;
            while (end < text.size() && isWordChar(text[end])) ++end;
            std::string word = text.substr(i, end - i);
            for (char& w : word) w = static_cast<char>(std::tolower(static_cast<unsigned char>(w)));
            out.push_back({Token::kWord, word});
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-') {
            std::size_t end = i + 1;
            while (end < text.size() && isNumberChar(text[end])) ++end;
            out.push_back({Token::kNumber, text.substr(i, end - i)});
            i = end;
        } else if (c == '>' || c == '<') {
            const bool orEqual = i + 1 < text.size() && text[i + 1] == '=';
            if (c == '>' && !orEqual) return false;
            out.push_back({Token::kSymbol, text.substr(i, orEqual ? 2 : 1)});
            i += orEqual ? 2 : 1;
        } else if (c == '(' || c == ')' || c == ',' || c == '*') {
            out.push_back({Token::kSymbol, std::string(1, c)});
            ++i;
        } else {
            return false;  // quotes, semicolons, comments, control characters: never ours
        }
    }
    return true;
}

bool isNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

class Reader {
public:
    explicit Reader(const std::vector<Token>& tokens) : tokens_(tokens) {}

    bool done() const { return at_ == tokens_.size(); }
    bool word(const char* expected) {
        if (done() || tokens_[at_].type != Token::kWord || tokens_[at_].text != expected) {
            return false;
        }
        ++at_;
        return true;
    }
    bool symbol(const char* expected) {
        if (done() || tokens_[at_].type != Token::kSymbol || tokens_[at_].text != expected) {
            return false;
        }
        ++at_;
        return true;
    }
    bool identifier(std::string& out) {
        if (done() || tokens_[at_].type != Token::kWord || !isPlainIdentifier(tokens_[at_].text)) {
            return false;
        }
        out = tokens_[at_++].text;
        return true;
    }
    bool integer(long long& out) {
        if (done() || tokens_[at_].type != Token::kNumber) return false;
        const std::string& text = tokens_[at_].text;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (error != std::errc() || end != text.data() + text.size()) return false;
        ++at_;
        return true;
    }
    // A number or NULL.
    bool value(std::string& out) {
        if (word("null")) {
            out = "NULL";
            return true;
        }
        if (done() || tokens_[at_].type != Token::kNumber || !isNumber(tokens_[at_].text)) {
            return false;
        }
        out = tokens_[at_++].text;
        return true;
    }
    bool columnType(StoreColumn& column) {
        if (word("double")) {
            column.isDouble = true;
            return true;
        }
        column.isDouble = false;
        return word("int");
    }

private:
    const std::vector<Token>& tokens_;
    std::size_t at_ = 0;
};

bool parseCreate(Reader& in, StoreStatement& out) {
    if (in.word("database")) {
        out.kind = StoreStatement::kCreateDatabase;
        return in.word("if") && in.word("not") && in.word("exists") && in.identifier(out.target) &&
               in.done();
    }
    out.kind = StoreStatement::kCreateTable;
    if (!in.word("table") || !in.word("if") || !in.word("not") || !in.word("exists") ||
        !in.identifier(out.target) || !in.symbol("(") || !in.word("ts") || !in.word("timestamp")) {
        return false;
    }
    while (in.symbol(",")) {
        StoreColumn column;
        if (!in.identifier(column.name) || column.name == "ts" || !in.columnType(column)) {
            return false;
        }
        out.columns.push_back(column);
    }
    return in.symbol(")") && in.done();
}

bool parseAlter(Reader& in, StoreStatement& out) {
    out.kind = StoreStatement::kAddColumn;
    StoreColumn column;
    if (!in.word("table") || !in.identifier(out.target) || !in.word("add") || !in.word("column") ||
        !in.identifier(column.name) || column.name == "ts" || !in.columnType(column)) {
        return false;
    }
    out.columns.push_back(column);
    return in.done();
}

bool parseInsert(Reader& in, StoreStatement& out) {
    out.kind = StoreStatement::kInsert;
    if (!in.word("into") || !in.identifier(out.target) || !in.symbol("(") || !in.word("ts")) {
        return false;
    }
    out.names.push_back("ts");
    while (in.symbol(",")) {
        std::string name;
        if (!in.identifier(name) || name == "ts") return false;
        out.names.push_back(name);
    }
    long long stamp = 0;
    if (!in.symbol(")") || !in.word("values") || !in.symbol("(") || !in.integer(stamp)) {
        return false;
    }
    out.values.push_back(std::to_string(stamp));
    while (in.symbol(",")) {
        std::string value;
        if (!in.value(value)) return false;
        out.values.push_back(value);
    }
    return in.symbol(")") && in.done() && out.values.size() == out.names.size();
}

// "first(ts),last(ts)" after the select.
bool spanColumns(Reader& in) {
    return in.symbol("(") && in.word("ts") && in.symbol(")") && in.symbol(",") && in.word("last") &&
           in.symbol("(") && in.word("ts") && in.symbol(")");
}

bool parseSelect(Reader& in, StoreStatement& out) {
    out.kind = StoreStatement::kSelect;
    if (in.word("first")) {
        if (!spanColumns(in)) return false;
        out.kind = StoreStatement::kSpan;
    } else if (!in.symbol("*")) {
        if (!in.word("ts")) return false;
        out.names.push_back("ts");
        while (in.symbol(",")) {
            std::string name;
            if (!in.identifier(name)) return false;
            out.names.push_back(name);
        }
    }
    if (!in.word("from") || !in.identifier(out.target)) return false;
    if (in.word("where")) {
        if (!in.word("ts")) return false;
        if (in.symbol(">=")) {
            out.hasFrom = in.integer(out.from);
            if (!out.hasFrom) return false;
            if (in.word("and")) {
                if (!in.word("ts") || !in.symbol("<=") || !in.integer(out.to)) return false;
                out.hasTo = true;
            }
        } else if (in.symbol("<=")) {
            out.hasTo = in.integer(out.to);
            if (!out.hasTo) return false;
        } else {
            return false;
        }
    }
    if (out.kind != StoreStatement::kSpan && in.word("order")) {
        if (!in.word("by") || !in.word("ts") || !in.word("desc")) return false;
        out.descending = true;
    }
    if (out.kind != StoreStatement::kSpan && in.word("limit")) {
        if (!in.integer(out.limit) || out.limit < 0) return false;
        if (in.word("offset") && (!in.integer(out.offset) || out.offset < 0)) return false;
    }
    return in.done();
}

bool parseDelete(Reader& in, StoreStatement& out) {
    out.kind = StoreStatement::kDelete;
    out.hasTo = true;
    return in.word("from") && in.identifier(out.target) && in.word("where") && in.word("ts") &&
           in.symbol("<") && in.integer(out.to) && in.done();
}

}  // namespace

bool parseStoreStatement(const std::string& text, StoreStatement& out, std::string& why) {
    out = StoreStatement();
    std::vector<Token> tokens;
    bool read = false;
    if (tokenize(text, tokens)) {
        Reader in(tokens);
        if (in.word("create")) {
            read = parseCreate(in, out);
        } else if (in.word("alter")) {
            read = parseAlter(in, out);
        } else if (in.word("insert")) {
            read = parseInsert(in, out);
        } else if (in.word("select")) {
            read = parseSelect(in, out);
        } else if (in.word("delete")) {
            read = parseDelete(in, out);
        }
    }
    if (!read) why = "statement not accepted by the embedded store";
    return read;
}

}  // namespace kiv::tdengine::platform
