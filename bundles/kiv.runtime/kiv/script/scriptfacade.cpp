#include "kiv/script/scriptfacade.h"

#include <map>

#include "kiv/base/codepage.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

// Filled while the runtime library loads, before any script is created; not locked.
std::map<std::string, ScriptFactory>& factories() {
    static auto* table = new std::map<std::string, ScriptFactory>;
    return *table;
}

}  // namespace

Script::Script(IScriptImpl* impl) : impl_(impl) {
    if (impl_) impl_->inc_ref();
}

Script::Script(const Script& other) : impl_(other.impl_) {
    if (impl_) impl_->inc_ref();
}

Script::~Script() {
    if (impl_) impl_->dec_ref();
}

Script& Script::operator=(const Script& other) {
    IScriptImpl* previous = impl_;
    impl_ = other.impl_;
    if (impl_) impl_->inc_ref();
    if (previous) previous->dec_ref();
    return *this;
}

bool Script::run(const char* function, const std::vector<ScriptValue>& args,
                 std::vector<ScriptValue>& results) {
    return impl_ && impl_->run(function, args, results);
}

bool Script::loadFile(const std::wstring& path) {
    return impl_ && impl_->loadFile(path);
}

bool Script::loadBuffer(const unsigned char* data, int size) {
    return impl_ && impl_->loadBuffer(data, size);
}

bool registerScript(const std::string& kind, ScriptFactory factory) {
    if (!factory) return false;
    auto& table = factories();
    if (table.count(kind)) {
        std::wstring text;
        ansiToUnicode(formatString("[%s , %d] ", "bundles/kiv.runtime/script", 26) +
                          "已经登记过脚本类型:" + kind,
                      text);
        logWriteRecord(L"script", text, 1.0f);
        return false;
    }
    table[kind] = factory;
    return true;
}

Script createScript(const std::string& kind, IScriptContext* context) {
    auto& table = factories();
    auto it = table.find(kind);
    if (it == table.end()) return Script();
    return Script(it->second(context));
}

}  // namespace kiv
