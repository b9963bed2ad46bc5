#pragma once
// What the script editor works out from its text: the expression before a position, the call
// around a position with the index of the argument there, the indentation of a new line, and
// the order of a member list. Texts are UTF-8.

#include <string>

namespace kiv::pxlt {

// The expression before position n, back to a delimiter (blanks, brackets, "*+,-/"); false only
// when there is nothing before n.
bool expressionBefore(const std::string& text, int n, std::string& out);

struct CallTipRequest {
    bool requested = false;
    std::string expression;
    // The 0-based argument under the position; -1 when nothing is requested.
    int parameterIndex = -1;
};

// Looks back from position p for the "(" of the enclosing call; a tab or line end stops it.
CallTipRequest scanCallTip(const std::string& text, int p);

// The indentation of the line after one with this text and indentation: 4 more when its last
// character that is not blank is one of "{([<".
int indentationAfter(const std::string& previousLine, int previousIndentation);

// The byte offset in the UTF-8 text of its character (code point) number `characters`: 0 for a
// negative number, the text's length past its end.
int utf8Offset(const std::string& utf8, int characters);

// Byte order with ASCII letters compared without case.
bool lessWithoutCase(const std::string& a, const std::string& b);

using MemberOrder = bool (*)(const std::string&, const std::string&);

// The entries (split at spaces) in a stable order when there are three or more; fewer stay as
// they came, and so do all when the sort fails (logged on "Script").
std::string sortMemberList(const std::string& entries, MemberOrder less = lessWithoutCase);

}  // namespace kiv::pxlt
