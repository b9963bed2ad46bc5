#pragma once
// The texts a dictionary load leaves, for comparing two loads, and a record's text.

#include <string>
#include <vector>

#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kivtest {

// A record's keyword and text form, for comparing two records.
inline std::string textOf(const kiv::data::Record& record) {
    std::string text;
    record.writeToString(text);
    return record.keyword() + ":" + text;
}

// Each text of a load: the pens, the field list, the signature and every definition record.
inline std::vector<std::string> loadedTexts(const kiv::dkmkernel::CVariableDefineMap& dictionary) {
    std::vector<std::string> texts(2);
    dictionary.penRecords().writeToString(texts[0]);
    dictionary.fieldDefines().writeToString(texts[1]);
    std::string signature;
    dictionary.signature(signature);
    texts.push_back(signature);
    int count = 0;
    dictionary.count(count);
    for (int i = 0; i < count; ++i) {
        kiv::data::RecordRef definition;
        std::string text;
        if (dictionary.definitionAt(i, definition)) definition.record().writeToString(text);
        texts.push_back(text);
    }
    return texts;
}

}  // namespace kivtest
