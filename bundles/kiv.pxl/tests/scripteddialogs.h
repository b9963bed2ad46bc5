#pragma once
// Doubles of the user's answers and the workbench's editors for the tree operations: scripted
// names, answers and choices, and a record of what was asked and shown.

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "kiv.pxl/project/projectdialogs.h"

namespace pxltest {

class ScriptedDialogs : public kiv::pxl::ProjectDialogs {
public:
    enum Answer { Yes, No, Closed };

    std::deque<std::wstring> names;  // empty: the name dialog is cancelled
    std::deque<Answer> answers;      // empty: the question is closed
    std::vector<std::wstring> files;
    std::wstring folder;
    std::vector<std::wstring> asked;
    std::vector<std::wstring> warnings;

    bool askNewName(NameKind, const std::wstring&, const std::wstring&, const std::wstring&,
                    std::wstring& name) override {
        if (names.empty()) return false;
        name = names.front();
        names.pop_front();
        return true;
    }
    bool confirm(const std::wstring& title, const std::wstring& text) override {
        asked.push_back(title + L":" + text);
        if (answers.empty()) return false;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer == Yes;
    }
    void warn(const std::wstring& title, const std::wstring& text) override {
        warnings.push_back(title + L":" + text);
    }
    std::vector<std::wstring> chooseScreenFiles(const std::wstring&) override { return files; }
    std::wstring chooseFolder(const std::wstring&) override { return folder; }
};

class RecordingEditors : public kiv::pxl::ProjectEditors {
public:
    std::set<std::wstring> open;      // paths with an open editor
    std::set<std::wstring> refusing;  // paths whose editor stays open
    std::vector<std::wstring> closed;
    std::vector<std::wstring> opened;

    bool closeEditor(const std::wstring&, const std::wstring& path) override {
        if (open.count(path) == 0) return true;
        if (refusing.count(path) != 0) return false;
        open.erase(path);
        closed.push_back(path);
        return true;
    }
    bool openDocument(const std::wstring&, const std::wstring& path, const std::wstring&) override {
        opened.push_back(path);
        return true;
    }
};

}  // namespace pxltest
