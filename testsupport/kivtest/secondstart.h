#pragma once
// A launcher's whole program run once more inside the test process, with its information boxes
// recorded instead of shown.

#include <string>
#include <vector>

#include "launcher/messagebox.h"

namespace kivtest {

struct SecondStart {
    int exitCode = -1;
    std::vector<std::string> boxes;  // "caption|text"
};

inline SecondStart startAgain(int (*run)(int, char**), std::string programPath) {
    SecondStart result;
    const kiv::launcher::MessageBoxHook previous =
        kiv::launcher::setMessageBoxHook([&](const std::string& caption, const std::string& text) {
            result.boxes.push_back(caption + "|" + text);
        });
    char* arguments[] = {programPath.data(), nullptr};
    result.exitCode = run(1, arguments);
    kiv::launcher::setMessageBoxHook(previous);
    return result;
}

}  // namespace kivtest
