#pragma once
// A launcher's whole program run once more inside the test process, with its information boxes
// recorded instead of shown, and the designer process checks built on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivtest/childprocess.h"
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

// Starts a designer program as a child and waits until its log holds `line`; the program must
// still be running then.
inline ::testing::AssertionResult startUntilLogged(ChildProcess& program, const std::string& log,
                                                   const std::string& line) {
    if (!program.started()) return ::testing::AssertionFailure() << "not started";
    const bool logged =
        program.waitUntil([&] { return readWholeFile(log).find(line) != std::string::npos; });
    if (!logged || program.ended())
        return ::testing::AssertionFailure() << "no \"" << line << "\" in:\n" << readWholeFile(log);
    return ::testing::AssertionSuccess();
}

// A second start while `first` runs only answers with its box, exits 0 and leaves `first` running.
inline void expectSecondStartRefused(int (*run)(int, char**), const std::string& programPath,
                                     ChildProcess& first) {
    const SecondStart second = startAgain(run, programPath);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.boxes, std::vector<std::string>{"提示|程序已经运行"});
    EXPECT_FALSE(first.ended());
}

}  // namespace kivtest
