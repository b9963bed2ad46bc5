// Reader of the data tree's text form, and loading a tree from a text file.

#include <QFile>
#include <QString>
#include <climits>
#include <string>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/data/data_limits.h"
#include "kx/data/number_text.h"

namespace kx {

namespace {

const char kUnbalancedBraces[] = "大括号不匹配";
const char kMissingBrace[] = "节点缺少 {";
const char kMissingBraceOrAssign[] = "子Data设置缺少 {, 或自动类型属性缺失 =";
// The offending word is appended to this text, so the log shows which one was taken for a type.
const char kTypeDeclaration[] = "不支持类型声明: ";
const char kChildReadFailed[] = "尝试读取子节点失败";
const char kChildCreateFailed[] = "创建子Data失败";
const char kInvalidProperty[] = "无效属性类型: ";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isQuote(char c) {
    return c == '\'' || c == '"';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A word spelt as a real: it holds a '.', or an exponent such as 1e-05.
bool looksReal(const std::string& word) {
    if (word.find('.') != std::string::npos) return true;
    // The exponent letter needs a digit before it and a digit, or a sign and a digit, after it. So
    // "1e5" and "1e-05" are reals, while "e5" and "1e" are not.
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        if ((word[i] != 'e' && word[i] != 'E') || !isDigit(word[i - 1])) continue;
        char next = word[i + 1];
        if (isDigit(next)) return true;
        if ((next == '+' || next == '-') && i + 2 < word.size() && isDigit(word[i + 2]))
            return true;
    }
    return false;
}

// Types a value word by its spelling; false when it does not convert.
bool typeWord(const std::string& word, DataVar& out) {
    if (word == "true" || word == "false") {
        out.set(word == "true");
        return true;
    }
    // A word starting with '#' skips the real test and is converted as an integer; otherwise
    // "#1e5" would be taken for an exponent.
    if ((word.empty() || word[0] != '#') && looksReal(word)) return out.fromString(word, DT_REAL);
    // Any other bare word has to convert as an integer, so plain text must be quoted to be
    // accepted as a value.
    return out.fromString(word, DT_INT);
}

}  // namespace

// Parses the brace text form into a node; keeps the line and error text of a failure.
class DataTextReader {
public:
    // Keeps pointers into the text without copying it, so the string must outlive the reader.
    explicit DataTextReader(const std::string& text)
        : pos_(text.data()), end_(text.data() + text.size()) {}

    bool readRoot(Data& root);
    int line() const { return line_; }
    const std::string& error() const { return error_; }

private:
    // The _OPEN kinds mean that the '{' glued to the word has been consumed along with it. END
    // stands for an unterminated quote or code block as well as for the end of the text.
    enum Kind { END, OPEN, CLOSE, ASSIGN, SEPARATOR, WORD, WORD_OPEN, QUOTED, QUOTED_OPEN, CODE };
    struct Token {
        Kind kind = END;
        std::string text;
    };

    bool atCommentStart() const;
    void skipBlank();
    bool readQuoted(std::string& text);
    bool readCode(std::string& text);
    // With skipSeparators true, leading ',' and ';' are passed over; with false, a separator comes
    // back as a token, so the caller can tell that a name was left without a body or value.
    Token nameToken(bool skipSeparators);
    Token valueToken();
    bool readBody(Data& node, int depth);
    bool readChild(Data& node, const std::string& keyword, int depth);
    bool readProperty(Data& node, const std::string& name, int depth);
    // Returns false so that callers can report and leave in one statement. A later call replaces
    // the earlier text, so the outermost failure is the one reported.
    bool fail(const std::string& text) {
        error_ = text;
        return false;
    }

    const char* pos_;
    const char* end_;
    int line_ = 1;
    std::string error_;
};

bool DataTextReader::atCommentStart() const {
    // Reads *pos_ without a check, so callers make sure that pos_ is before end_. A '/' followed
    // by anything else is an ordinary character of a word.
    return *pos_ == '/' && pos_ + 1 < end_ && (pos_[1] == '/' || pos_[1] == '*');
}

// Passes blanks and both kinds of comment in any mixture, counting lines for error messages. A
// line comment stops in front of its newline, which the blank branch then counts.
void DataTextReader::skipBlank() {
    while (pos_ < end_) {
        if (isBlank(*pos_)) {
            if (*pos_ == '\n') ++line_;
            ++pos_;
        } else if (atCommentStart() && pos_[1] == '/') {
            while (pos_ < end_ && *pos_ != '\n') ++pos_;
        } else if (atCommentStart()) {
            pos_ += 2;
            while (pos_ < end_ && !(*pos_ == '*' && pos_ + 1 < end_ && pos_[1] == '/')) {
                if (*pos_ == '\n') ++line_;
                ++pos_;
            }
            // An unterminated comment runs to the end of the text, where there is nothing left to
            // step over.
            if (pos_ < end_) pos_ += 2;
        } else {
            return;
        }
    }
}

// Appends to text, so characters read before the quote are kept. Either quote character closes the
// string, whichever one opened it; a backslash makes the next character literal, so \" gives a
// quote and \n gives the letter n.
bool DataTextReader::readQuoted(std::string& text) {
    ++pos_;
    while (pos_ < end_) {
        const char c = *pos_++;
        if (c == '\\') {
            if (pos_ < end_) text += *pos_++;
        } else if (isQuote(c)) {
            return true;
        } else {
            text += c;
        }
    }
    return false;
}

bool DataTextReader::readCode(std::string& text) {
    // Steps over the opening "<?", which valueToken has already recognised.
    pos_ += 2;
    while (pos_ < end_) {
        if (*pos_ == '?') {
            // "?>" ends the block; "?\>" stands for "?>" inside the code, "?\\>" for "?\>".
            const char* p = pos_ + 1;
            while (p < end_ && *p == '\\') ++p;
            if (p < end_ && *p == '>') {
                const size_t backslashes = p - (pos_ + 1);
                pos_ = p + 1;
                if (backslashes == 0) return true;
                text += '?';
                text.append(backslashes - 1, '\\');
                text += '>';
                continue;
            }
        }
        // A '?' that does not lead to '>' through backslashes alone is ordinary code and is copied
        // like any other character.
        text += *pos_++;
    }
    return false;
}

DataTextReader::Token DataTextReader::nameToken(bool skipSeparators) {
    Token token;
    skipBlank();
    while (skipSeparators && pos_ < end_ && (*pos_ == ',' || *pos_ == ';')) {
        ++pos_;
        skipBlank();
    }
    if (pos_ >= end_) return token;
    const char c = *pos_;
    switch (c) {
        case '{':
            ++pos_;
            token.kind = OPEN;
            return token;
        case '}':
            ++pos_;
            token.kind = CLOSE;
            return token;
        case ':':
        case '=':
            ++pos_;
            token.kind = ASSIGN;
            // The character is kept because readBody puts it in front of the keyword when it comes
            // before a child.
            token.text = c;
            return token;
        case ',':
        case ';':
            ++pos_;
            token.kind = SEPARATOR;
            return token;
        default:
            break;
    }
    // Blanks, comments and delimiters have been dealt with above, so the loop takes at least one
    // character or a quoted string, and the reader always moves forward.
    while (pos_ < end_) {
        const char w = *pos_;
        if (isBlank(w) || w == ',' || w == ';' || w == '{' || w == '}' || w == ':' || w == '=' ||
            atCommentStart()) {
            break;
        }
        if (isQuote(w)) {
            // Text glued before a quote belongs to the quoted word.
            token.kind = readQuoted(token.text) ? QUOTED : END;
            return token;
        }
        token.text += w;
        ++pos_;
    }
    // "name{" becomes a single WORD_OPEN, while "name {" gives WORD and then OPEN; readBody treats
    // both as a child.
    if (pos_ < end_ && *pos_ == '{') {
        ++pos_;
        token.kind = WORD_OPEN;
    } else {
        token.kind = WORD;
    }
    return token;
}

DataTextReader::Token DataTextReader::valueToken() {
    Token token;
    skipBlank();
    if (pos_ >= end_) return token;
    switch (*pos_) {
        case '{':
            ++pos_;
            // A bare '{' counts as a subtree with an empty keyword.
            token.kind = WORD_OPEN;
            return token;
        case '}':
            // The '}' is not consumed here or when it ends a word below, so in "a=5}" it is still
            // there for readBody to close the node.
            token.kind = CLOSE;
            return token;
        case ',':
        case ';':
            token.kind = SEPARATOR;
            return token;
        case '<':
            // A '<' without '?' after it simply begins an ordinary word.
            if (pos_ + 1 < end_ && pos_[1] == '?') {
                token.kind = readCode(token.text) ? CODE : END;
                return token;
            }
            break;
        default:
            break;
    }
    while (pos_ < end_) {
        const char w = *pos_;
        // Unlike in names, ':' and '=' do not end a value, so a=b:c has the single value word
        // "b:c".
        if (isBlank(w) || w == ',' || w == ';' || w == '{' || w == '}' || atCommentStart()) break;
        if (isQuote(w)) {
            if (!readQuoted(token.text)) return Token();
            // A quoted keyword glued to '{' opens a subtree value.
            if (pos_ < end_ && *pos_ == '{') {
                ++pos_;
                token.kind = QUOTED_OPEN;
            } else {
                token.kind = QUOTED;
            }
            return token;
        }
        // A '?' in an unquoted value is dropped, so 12? is read as 12.
        if (w != '?') token.text += w;
        ++pos_;
    }
    if (pos_ < end_ && *pos_ == '{') {
        ++pos_;
        token.kind = WORD_OPEN;
    } else {
        token.kind = WORD;
    }
    return token;
}

bool DataTextReader::readChild(Data& node, const std::string& keyword, int depth) {
    if (depth + 1 > kDataMaxDepth) return fail(kChildCreateFailed);
    Data* child = new Data(keyword);
    // The child joins the tree before its body is read, so the parent owns it from the start, and
    // a partly read child stays in the tree after a failure.
    node.appendUnindexed(child);
    return readBody(*child, depth + 1);
}

bool DataTextReader::readProperty(Data& node, const std::string& name, int depth) {
    Token value = valueToken();
    switch (value.kind) {
        case WORD_OPEN:
        case QUOTED_OPEN: {
            if (depth + 1 > kDataMaxDepth) return fail(kInvalidProperty);
            DataVar& var = node(name, true);
            // The variable has to hold a node before the next line can refer to it as Data.
            var.init(DT_DATA);
            Data& subtree = var;
            subtree.setKeyword(value.text);
            // The message set inside the subtree is replaced by this one, while the line number
            // still shows where reading stopped.
            if (!readBody(subtree, depth + 1)) return fail(kInvalidProperty);
            return true;
        }
        case QUOTED:
            node(name, true).set(value.text);
            return true;
        case CODE:
            node(name, true).setCode(value.text);
            return true;
        case WORD: {
            // Converted in a temporary first, so a word that does not convert leaves the node's
            // property untouched.
            DataVar typed;
            if (!typeWord(value.text, typed)) return fail(kInvalidProperty);
            node(name, true).swap(typed);
            return true;
        }
        default:
            // Reached when no value follows the '=' or ':', as in "a=}" or "a=;", and when a quote
            // or code block is not closed.
            return fail(kInvalidProperty);
    }
}

bool DataTextReader::readBody(Data& node, int depth) {
    // Children are appended unindexed while the body is read; the index is made whole on the
    // way out, whether the body ends or fails.
    struct IndexOnExit {
        Data& node;
        ~IndexOnExit() { node.rebuildKeywordIndex(); }
    } indexOnExit{node};
    while (true) {
        // Separators between entries are optional and may repeat: "a=1 b=2" and "a=1;;b=2" read
        // the same.
        Token token = nameToken(true);
        switch (token.kind) {
            case CLOSE:
                return true;
            case END:
                return fail(kUnbalancedBraces);
            case OPEN:
            case WORD_OPEN:
                // A bare '{' arrives with empty text and makes a child without a keyword.
                if (!readChild(node, token.text, depth)) return false;
                break;
            case QUOTED: {
                // Separators are not skipped here; otherwise "a; {" would be read as a child named
                // a.
                Token next = nameToken(false);
                if (next.kind == OPEN) {
                    if (!readChild(node, token.text, depth)) return false;
                } else if (next.kind == ASSIGN) {
                    if (!readProperty(node, token.text, depth)) return false;
                } else {
                    return fail(kMissingBraceOrAssign);
                }
                break;
            }
            case WORD: {
                Token next = nameToken(false);
                if (next.kind == OPEN) {
                    if (!readChild(node, token.text, depth)) return false;
                } else if (next.kind == ASSIGN) {
                    if (!readProperty(node, token.text, depth)) return false;
                } else if (next.kind == WORD || next.kind == WORD_OPEN || next.kind == QUOTED) {
                    // Two names in a row, as in "int a = 5", look like a typed declaration, which
                    // this form does not have; the first word, "int", goes into the message.
                    return fail(kTypeDeclaration + token.text);
                } else if (next.kind == END) {
                    return fail(kUnbalancedBraces);
                } else {
                    // A lone word before '}' or a separator is malformed.
                    return fail(kMissingBraceOrAssign);
                }
                break;
            }
            case ASSIGN: {
                Token next = nameToken(false);
                if (next.kind != OPEN && next.kind != WORD_OPEN) return fail(kChildReadFailed);
                // The leading character becomes part of the keyword: ":name{" makes a child called
                // ":name", and ":{" one called ":". With a blank before the brace the name comes
                // back as WORD, and the test above refuses it.
                if (!readChild(node, token.text + next.text, depth)) return false;
                break;
            }
            default:
                return fail(kMissingBraceOrAssign);
        }
    }
}

// Accepts a root written as "name {", "name{", a quoted name and '{', or '{' alone. Reading ends
// at the brace that closes the root; text after it is not looked at.
bool DataTextReader::readRoot(Data& root) {
    Token token = nameToken(false);
    if (token.kind == WORD || token.kind == QUOTED) {
        if (nameToken(false).kind != OPEN) return fail(kMissingBrace);
    } else if (token.kind != OPEN && token.kind != WORD_OPEN) {
        return fail(kMissingBrace);
    }
    root.setKeyword(token.text);
    return readBody(root, 1);
}

namespace {

bool parseText(Data& node, const std::string& text, const std::wstring& path) {
    // Empty text is a valid empty tree, and the callers have already cleared the node.
    if (text.empty()) return true;
    DataTextReader reader(text);
    // On failure the node keeps what was read up to the error; only the return value and the log
    // tell of it.
    if (reader.readRoot(node)) return true;
    logWrite(L"Data",
             logOrigin(__FILE__, __LINE__) + L"read Data error: [" + path + L"] line " +
                 std::to_wstring(reader.line()) + L", " + toWString(reader.error()),
             3, true);
    return false;
}

}  // namespace

bool Data::readFromString(const std::string& text) {
    if (!isValid()) return false;
    clear();
    return parseText(*this, text, std::wstring());
}

bool Data::load(const std::wstring& path) {
    if (!isValid()) return false;
    clear();
    std::wstring resolved;
    // The resolved location is opened, but the path as given by the caller is what appears in the
    // log.
    return getResourceUrl(path, resolved) && readFile(resolved, path);
}

bool Data::loadFile(const std::wstring& filePath) {
    if (!isValid()) return false;
    clear();
    return readFile(filePath, filePath);
}

bool Data::readFile(const std::wstring& filePath, const std::wstring& name) {
    QFile file(QString::fromStdWString(filePath));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    // An empty file counts as a failure here, whereas readFromString accepts an empty string.
    if (size <= 0 || size > INT_MAX) return false;
    std::string text(static_cast<size_t>(size), '\0');
    // A short read is refused, since the rest of the buffer would still hold the zero bytes it was
    // created with.
    if (file.read(text.data(), size) != size) return false;
    // The local 8-bit code page is UTF-8: the file's bytes are the tree's text as they stand.
    return parseText(*this, text, name);
}

}  // namespace kx
