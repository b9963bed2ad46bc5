#include "kiv/script/scriptobject.h"

#include "kiv/base/textutils.h"

namespace kiv {

const std::string& ScriptRunable::name() const {
    return runable_ ? runable_->name() : nil_string();
}

int ScriptRunable::index() const {
    return runable_ ? runable_->index() : -1;
}

bool ScriptRunable::read(int index, long long& out) const {
    return runable_ && runable_->read(index, out);
}

bool ScriptRunable::read(int index, bool& out) const {
    return runable_ && runable_->read(index, out);
}

bool ScriptRunable::read(int index, double& out) const {
    return runable_ && runable_->read(index, out);
}

bool ScriptRunable::read(int index, std::string& out) const {
    return runable_ && runable_->read(index, out);
}

bool ScriptRunable::read(int index, IScriptObject*& out) const {
    return runable_ && runable_->read(index, out);
}

bool ScriptRunable::read(int index, std::vector<ScriptValue>& out) const {
    return runable_ && runable_->read(index, out);
}

void ScriptRunable::write(const long long& value) const {
    if (runable_) runable_->write(value);
}

void ScriptRunable::write(const bool& value) const {
    if (runable_) runable_->write(value);
}

void ScriptRunable::write(const double& value) const {
    if (runable_) runable_->write(value);
}

void ScriptRunable::write(const std::string& text) const {
    if (runable_) runable_->write(text);
}

void ScriptRunable::write(const char* text) const {
    if (runable_) runable_->write(text);
}

void ScriptRunable::write(IScriptObject* object) const {
    if (runable_) runable_->write(object);
}

void ScriptRunable::write(const std::vector<ScriptValue>& values) const {
    if (runable_) runable_->write(values);
}

void ScriptRunable::writenil() const {
    if (runable_) runable_->writenil();
}

void ScriptRunable::error(const char* text) const {
    if (runable_) runable_->error(text);
}

}  // namespace kiv
