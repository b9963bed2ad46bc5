#pragma once
// A controller double for the cache and render tests: the editor host with the engine's own
// render table and cache, ending edits through the cache as a grid does, with scripted
// answers to the keys it holds and to the owner's format and tool-tip signals.

#include <QPainter>
#include <set>
#include <string>

#include "celleditorhost.h"
#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/cells/renderfactory.h"

namespace grid3test {

class CacheHost : public EditorHost {
public:
    CacheHost() : cache_(this) {}

    // containsKey: every key unless some are listed.
    std::set<std::string> keys;
    // formatField and fieldTooltip: answered with these texts when set.
    const wchar_t* formatAnswer = nullptr;
    const wchar_t* tooltipAnswer = nullptr;
    int formatAsks = 0;
    std::vector<bool> endResults;

    GCache* cache() override { return &cache_; }
    GRenderFactories& renderFactories() override { return renders_; }
    bool containsKey(const std::string& key) override {
        return keys.empty() || keys.count(key) != 0;
    }
    void onEditorEnter(bool focus) override {
        calls.push_back(std::string("enter ") + (focus ? "1" : "0"));
        endResults.push_back(cache_.endEdit(true));
    }
    void onEditorCommit(bool focus) override {
        calls.push_back(std::string("commit ") + (focus ? "1" : "0"));
        endResults.push_back(cache_.endEdit(true));
    }
    void onEditorCancel(bool focus) override {
        calls.push_back(std::string("cancel ") + (focus ? "1" : "0"));
        endResults.push_back(cache_.endEdit(false));
    }
    bool formatField(kiv::BField&, std::wstring* text) override {
        ++formatAsks;
        if (formatAnswer == nullptr) return false;
        *text = formatAnswer;
        return true;
    }
    bool fieldTooltip(const std::string*, const std::wstring*, std::wstring* text) override {
        if (tooltipAnswer == nullptr) return false;
        *text = tooltipAnswer;
        return true;
    }

private:
    GRenderFactories renders_;
    GCache cache_;
};

}  // namespace grid3test
