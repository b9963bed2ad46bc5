// Writer of the data tree's text form.

#include <QSaveFile>
#include <QString>
#include <cmath>

#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/data/data_limits.h"
#include "kx/data/number_text.h"

namespace kx {

// Appends a tree in the brace text form; small leaf nodes stay on one line.
class DataTextWriter {
public:
    explicit DataTextWriter(std::string& out) : out_(out) {}

    bool writeNode(const Data& node, const std::string& indent, int depth);

private:
    static bool isMultiLine(const Data& node);
    // Names outside the safe set are quoted; an empty property name must be quoted too.
    static bool needsQuotes(const std::string& name, bool isProperty);
    void appendName(const std::string& name, bool isProperty);
    void appendString(const std::string& text);
    void appendCode(const std::string& code);
    bool writeBody(const Data& node, const std::string& indent, bool multiLine, int depth);
    bool writeProperty(const std::string& name, const DataVar& value, const std::string& indent,
                       bool multiLine, int depth);

    std::string& out_;
};

namespace {

bool isSafeNameChar(unsigned char c) {
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '@' || c == '#' ||
           c == '[' || c == ']' || c == '$';
}

bool isControl(unsigned char c) {
    return c <= 13;
}

}  // namespace

bool DataTextWriter::isMultiLine(const Data& node) {
    if (node.count() > 0) return true;
    for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
        const DataType type = it->second.type();
        if (type == DT_CODE || type == DT_DATA) return true;
    }
    return false;
}

bool DataTextWriter::needsQuotes(const std::string& name, bool isProperty) {
    if (name.empty()) return isProperty;
    for (char c : name) {
        if (!isSafeNameChar(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

void DataTextWriter::appendName(const std::string& name, bool isProperty) {
    if (!needsQuotes(name, isProperty)) {
        out_ += name;
        return;
    }
    out_ += '\'';
    for (char c : name) {
        if (c == '\'' || c == '"' || c == '\\') out_ += '\\';
        out_ += c;
    }
    out_ += '\'';
}

void DataTextWriter::appendString(const std::string& text) {
    out_ += '"';
    for (char c : text) {
        if (c == '"' || c == '\'' || c == '\\') out_ += '\\';
        out_ += c;
    }
    out_ += '"';
}

void DataTextWriter::appendCode(const std::string& code) {
    size_t begin = 0;
    size_t end = code.size();
    while (begin < end && isControl(static_cast<unsigned char>(code[begin]))) ++begin;
    while (end > begin && isControl(static_cast<unsigned char>(code[end - 1]))) --end;
    out_ += "<?";
    // A '?' followed by backslashes and '>' gains one backslash, so that "?>" inside the code
    // cannot end the block; the reader takes one away.
    for (size_t i = begin; i < end; ++i) {
        out_ += code[i];
        if (code[i] != '?') continue;
        size_t j = i + 1;
        while (j < end && code[j] == '\\') ++j;
        if (j < end && code[j] == '>') out_ += '\\';
    }
    out_ += "?>";
}

bool DataTextWriter::writeProperty(const std::string& name, const DataVar& value,
                                   const std::string& indent, bool multiLine, int depth) {
    const DataVar::Value payload = value.value();
    const size_t start = out_.size();
    if (multiLine) {
        out_ += indent;
        out_ += '\t';
    } else {
        out_ += ' ';
    }
    appendName(name, true);
    out_ += '=';
    switch (value.type()) {
        case DT_INT:
            numtext::appendInt(out_, payload.i);
            break;
        case DT_BOOL:
            out_ += payload.b ? "true" : "false";
            break;
        case DT_REAL:
            if (!std::isfinite(payload.r)) {
                out_.resize(start);  // the text form has no spelling for it
                return true;
            }
            numtext::appendReal(out_, payload.r);
            break;
        case DT_STRING:
            appendString(payload.s ? *payload.s : nil_string());
            break;
        case DT_CODE:
            if (!payload.s || payload.s->empty()) {
                out_.resize(start);
                return true;
            }
            appendCode(*payload.s);
            break;
        case DT_DATA: {
            const Data* sub = payload.d;
            if (!sub || (sub->count() == 0 && sub->propertyCount() == 0)) {
                if (sub) appendName(sub->keyword(), false);
                out_ += "{}\n";
                return true;
            }
            if (depth + 1 > kDataMaxDepth) return false;
            appendName(sub->keyword(), false);
            out_ += '{';
            if (sub->count() > 0 && !needsQuotes(name, true)) out_ += '\n';
            return writeBody(*sub, indent + '\t', isMultiLine(*sub), depth + 1);
        }
        default:
            out_.resize(start);  // none and node addresses are not written
            return true;
    }
    out_ += multiLine ? '\n' : ';';
    return true;
}

bool DataTextWriter::writeBody(const Data& node, const std::string& indent, bool multiLine,
                               int depth) {
    for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
        if (!writeProperty(it->first, it->second, indent, multiLine, depth)) return false;
    }
    if (node.count() > 0) {
        if (node.propertyCount() > 0) out_ += '\n';
        const std::string childIndent = indent + '\t';
        for (int i = 0; i < node.count(); ++i) {
            if (!writeNode(node.const_at(i), childIndent, depth + 1)) return false;
        }
    }
    if (multiLine) out_ += indent;
    out_ += "}\n";
    return true;
}

bool DataTextWriter::writeNode(const Data& node, const std::string& indent, int depth) {
    if (depth > kDataMaxDepth) return false;
    out_ += indent;
    appendName(node.keyword(), false);
    if (!node.hasPropertyTable() && !node.hasChildLists()) {
        out_ += "{}\n";
        return true;
    }
    const bool multiLine = isMultiLine(node);
    out_ += multiLine ? "{\n" : "{";
    return writeBody(node, indent, multiLine, depth);
}

bool Data::writeToString(std::string& out) const {
    if (!isValid()) return false;
    const size_t start = out.size();
    DataTextWriter writer(out);
    if (writer.writeNode(*this, std::string(), 1)) return true;
    out.resize(start);  // too deep for the readers: leave nothing half-written
    return false;
}

bool Data::save(const std::wstring& path) const {
    if (path.empty()) return false;
    std::string text;
    if (!writeToString(text)) return false;
    std::wstring target = path;
    if (path[0] == L':' && !getResourceUrl(path, target)) return false;
    // The local 8-bit code page is UTF-8, so the text is written as it stands. The file is
    // replaced atomically: a temporary file beside it is flushed, then renamed over it.
    QSaveFile file(QString::fromStdWString(target));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace kx
