/*
 * Adds storage names to the ordinary data definition by keeping a list of field and text pairs
 * next to what the base class loads. Loading fills that list, and the lookups by index, by field
 * name and by text answer from it, so they have nothing to find before a load.
 */
#pragma once
// A data definition that, like the data kernel's model, gives each field a storage name: the
// field record's "text" ("kiv.dkmcommontest.StorageDefine"). Name lookups by text compare
// exactly.

#include <map>
#include <string>
#include <vector>

#include "kiv.dkmcommon/datadefineimpl.h"

namespace kiv::dkmcommontest {

constexpr const char* kStorageDefineClass = "kiv.dkmcommontest.StorageDefine";

class StorageDefine : public dkmcommon::DataDefineImpl {
public:
    // The old pairs go first, so a second load replaces them. A pair is added for each entry, even
    // one without a text, which keeps list positions equal to record positions for fieldText.
    RESULT loadDefine(const data::Record& define) override {
        texts_.clear();
        for (unsigned int i = 0; i < define.count(); ++i) {
            std::string text;
            define.const_at(i).getValueByName("text", text);
            texts_.emplace_back(define.const_at(i).keyword(), text);
        }
        return DataDefineImpl::loadDefine(define);
    }
    RESULT fieldText(int index, std::string& text) override {
        if (index < 0 || static_cast<std::size_t>(index) >= texts_.size()) return RESULT_NONE;
        text = texts_[static_cast<std::size_t>(index)].second;
        return RESULT_OK;
    }
    // A name that is not found leaves the caller's text unchanged and still answers RESULT_OK.
    // With duplicates the last match wins, because the loop runs to the end.
    RESULT fieldTextByName(const std::string& name, std::string& text) override {
        for (const auto& [field, storage] : texts_) {
            if (field == name) text = storage;
        }
        return RESULT_OK;
    }
    RESULT fieldNameByText(const std::string& text, std::string& name) override {
        for (const auto& [field, storage] : texts_) {
            if (storage == text) name = field;
        }
        return RESULT_OK;
    }

private:
    std::vector<std::pair<std::string, std::string>> texts_;
};

}  // namespace kiv::dkmcommontest
