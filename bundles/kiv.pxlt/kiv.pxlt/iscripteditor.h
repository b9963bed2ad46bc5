#pragma once
// IScriptEditor: what the component document asks of the script editor attached to it: the
// request in front of the caret (expression, line, position, call argument index, -1 for a
// member list), the display of a completion answer, and a search.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class IScriptEditor {
public:
    virtual const std::string& requestExpression() const = 0;
    virtual int requestLine() const = 0;
    virtual int requestPosition() const = 0;
    virtual int parameterIndex() const = 0;
    virtual void showCompletion(const data::Record& result) = 0;
    virtual void findText(const std::wstring& text, bool next) = 0;

protected:
    ~IScriptEditor() = default;
};

}  // namespace kiv::pxlt
