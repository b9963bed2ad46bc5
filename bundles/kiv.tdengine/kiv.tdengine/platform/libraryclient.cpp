/*
 * Loads a client library at run time and offers its C functions as an ITsClient. The loader opens
 * the library, hands the handle to a client object and has it look up every function before anyone
 * receives it. After that each call goes straight through a stored pointer, without a null check
 * or a lock of its own.
 */
#include "kiv.tdengine/platform/libraryclient.h"

#include <dlfcn.h>

namespace kiv::tdengine::platform {

namespace {

class LibraryClient final : public ITsClient {
public:
    explicit LibraryClient(void* library) : library_(library) {}
    // The function pointers lead into the library, so the client must outlive every connection and
    // result obtained from it. taos_cleanup is not called here; that is left to cleanup().
    ~LibraryClient() override { dlclose(library_); }

    // False with `why` naming the first symbol the library lacks.
    bool resolve(std::string& why) {
        // The chain stops at the first failure: without taos_query, the first three pointers are
        // set, the rest stay null and why names taos_query.
        return take("taos_connect", connect_, why) && take("taos_close", close_, why) &&
               take("taos_cleanup", cleanup_, why) && take("taos_query", query_, why) &&
               take("taos_errno", errno_, why) && take("taos_errstr", errstr_, why) &&
               take("taos_free_result", free_, why) && take("taos_field_count", fieldCount_, why) &&
               take("taos_fetch_fields", fetchFields_, why) &&
               take("taos_fetch_row", fetchRow_, why);
    }

    Connection connect(const char* host, const char* user, const char* password,
                       const char* database, uint16_t port) override {
        return connect_(host, user, password, database, port);
    }
    void close(Connection connection) override { close_(connection); }
    void cleanup() override { cleanup_(); }
    Result query(Connection connection, const char* statement) override {
        return query_(connection, statement);
    }
    int errorNumber(Result result) override { return errno_(result); }
    const char* errorText(Result result) override {
        const char* text = errstr_(result);
        // A null text becomes an empty one, so callers may build a std::string from it.
        return text != nullptr ? text : "";
    }
    void freeResult(Result result) override { free_(result); }
    int fieldCount(Result result) override { return fieldCount_(result); }
    const ClientField* fetchFields(Result result) override {
        // Nothing is converted: ClientField must have the memory layout of the library's own field
        // records.
        return static_cast<const ClientField*>(fetchFields_(result));
    }
    void** fetchRow(Result result) override { return fetchRow_(result); }

private:
    template <class Function>
    bool take(const char* name, Function& out, std::string& why) {
        // dlsym knows no signatures, so the member's declared type must match the library's
        // function exactly; a mismatch shows neither at compile time nor here.
        out = reinterpret_cast<Function>(dlsym(library_, name));
        if (out == nullptr) why = std::string("the client library has no ") + name;
        return out != nullptr;
    }

    void* library_;
    void* (*connect_)(const char*, const char*, const char*, const char*, uint16_t) = nullptr;
    void (*close_)(void*) = nullptr;
    void (*cleanup_)() = nullptr;
    void* (*query_)(void*, const char*) = nullptr;
    int (*errno_)(void*) = nullptr;
    const char* (*errstr_)(void*) = nullptr;
    void (*free_)(void*) = nullptr;
    int (*fieldCount_)(void*) = nullptr;
    void* (*fetchFields_)(void*) = nullptr;
    void** (*fetchRow_)(void*) = nullptr;
};

}  // namespace

std::shared_ptr<ITsClient> loadLibraryClient(const std::string& path, std::string& why) {
    // RTLD_NOW makes unresolved functions fail here instead of at a later call; RTLD_LOCAL keeps
    // the library's symbols from resolving those of libraries loaded afterwards.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        why = "the client library " + path + " does not load: " + (error != nullptr ? error : "");
        return nullptr;
    }
    auto client = std::make_shared<LibraryClient>(library);
    // The client already owns the handle, so returning null destroys it and closes the library.
    if (!client->resolve(why)) return nullptr;
    return client;
}

}  // namespace kiv::tdengine::platform
