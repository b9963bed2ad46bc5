#pragma once
// The engine-neutral script interface for native code: engine kinds with their factories, and
// a counted handle on a script that loads a chunk and calls its functions.

#include <string>
#include <vector>

#include "kiv/script/scriptobject.h"
#include "kiv/script/scriptvalue.h"
#include "kivcommon/api.h"

namespace kiv {

// The base of every engine implementation. Its count is not atomic: a script and all its
// handles belong to one thread at a time.
class KIV_API IScriptImpl {
public:
    explicit IScriptImpl(IScriptContext* context) : context_(context) {}
    IScriptImpl(const IScriptImpl&) = default;
    IScriptImpl& operator=(const IScriptImpl&) = default;
    virtual ~IScriptImpl() = default;

    // Calls the script function with the arguments and appends its results.
    virtual bool run(const char* function, const std::vector<ScriptValue>& args,
                     std::vector<ScriptValue>& results) = 0;
    virtual bool loadFile(const std::wstring& path) = 0;
    virtual bool loadBuffer(const unsigned char* data, int size) = 0;

    IScriptContext* context() const { return context_; }
    void inc_ref() { ++refCount_; }
    // Deletes the implementation when the count drops to 0 or below.
    void dec_ref() {
        if (--refCount_ <= 0) delete this;
    }
    int refCount() const { return refCount_; }

private:
    IScriptContext* context_;
    int refCount_ = 0;
};

// Makes an engine for a host object; null when it cannot.
using ScriptFactory = IScriptImpl* (*)(IScriptContext* context);

// A counted handle on an engine; an empty handle answers false to everything.
class KIV_API Script {
public:
    Script() = default;
    // Holds the implementation (count + 1).
    explicit Script(IScriptImpl* impl);
    Script(const Script& other);
    ~Script();
    Script& operator=(const Script& other);

    bool isValid() const { return impl_ != nullptr; }
    bool run(const char* function, const std::vector<ScriptValue>& args,
             std::vector<ScriptValue>& results);
    virtual bool loadFile(const std::wstring& path);
    virtual bool loadBuffer(const unsigned char* data, int size);

    IScriptImpl* impl() const { return impl_; }

private:
    IScriptImpl* impl_ = nullptr;
};

// Enters the factory under the kind; a kind already registered keeps its first factory (false,
// logged). A null factory is refused.
KIV_API bool registerScript(const std::string& kind, ScriptFactory factory);
// An engine of the kind for the host object; an empty handle for an unknown kind or when the
// factory makes none.
KIV_API Script createScript(const std::string& kind, IScriptContext* context);

}  // namespace kiv
