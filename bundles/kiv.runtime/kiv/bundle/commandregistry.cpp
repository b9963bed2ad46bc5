#include "kiv/bundle/commandregistry.h"

#include <map>
#include <mutex>

namespace kiv {

namespace {

// Commands by name.
struct CommandTable {
    std::mutex mutex;
    std::map<std::string, CommandFunction> commands;
};

CommandTable& table() {
    static CommandTable* commands = new CommandTable();
    return *commands;
}

}  // namespace

bool registerCommand(const std::string& name, CommandFunction function) {
    CommandTable& t = table();
    std::lock_guard<std::mutex> hold(t.mutex);
    return t.commands.emplace(name, function).second;
}

bool unregisterCommand(const std::string& name) {
    CommandTable& t = table();
    std::lock_guard<std::mutex> hold(t.mutex);
    return t.commands.erase(name) != 0;
}

bool command(const std::string& name, const data::Record& in, data::Record& out) {
    CommandFunction function = nullptr;
    {
        CommandTable& t = table();
        std::lock_guard<std::mutex> hold(t.mutex);
        auto found = t.commands.find(name);
        if (found == t.commands.end()) return false;
        function = found->second;
    }
    return function != nullptr && function(name, in, out);
}

}  // namespace kiv
