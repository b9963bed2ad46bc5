#pragma once
// The shell tool component: one per process (a singleton of its bundle).

#include "projecttool/app/shelltool.h"
#include "projecttool/iappshelltool.h"

namespace kiv::projecttool {

template <class E>
class AppShellToolImpl : public IAppShellTool<E> {
public:
    ~AppShellToolImpl() override { this->runtimeData().release(); }

    RESULT setArgument(int index, const std::wstring& value) override {
        return tool_.setArgument(index, value);
    }
    RESULT argument(int index, std::wstring& value) override {
        return tool_.argument(index, value);
    }
    RESULT openFile(const std::wstring& path) override { return tool_.openFile(path); }
    RESULT runProgram(const std::wstring& commandLine) override {
        return tool_.runProgram(commandLine);
    }

private:
    ShellTool tool_;
};

}  // namespace kiv::projecttool
