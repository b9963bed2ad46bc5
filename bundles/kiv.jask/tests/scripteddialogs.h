#pragma once
// Scripted answers of the workspace boxes and a record of what was shown and asked.

#include <deque>
#include <string>
#include <vector>

#include "kiv.jask/workspacedialogs.h"

namespace jasktest {

class ScriptedDialogs : public kiv::jask::WorkspaceDialogs {
public:
    std::deque<bool> answers;  // empty: the question is closed (Cancel)
    std::vector<std::wstring> shown;
    std::vector<std::wstring> asked;

    void information(const std::wstring& title, const std::wstring& text) override {
        shown.push_back(title + L"|" + text);
    }
    bool question(const std::wstring& title, const std::wstring& text) override {
        asked.push_back(title + L"|" + text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace jasktest
