#pragma once
// "kiv.utility.CHtmlTemplate": fills a template file from a record into an output file, with
// the engine's messages in the output path + ".log", removed again on success. Each call works
// on its own copy of the record and its own variable tree, so calls may overlap.

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class TemplateVarList;

// The template variables of a record: its properties as variables and, when one of its
// children has a keyword, each child as a loop of its children's rows. Null when empty.
TemplateVarList* templateVarsOf(const data::Record& record);

class CHtmlTemplateImpl : public ICHtmlTemplate {
public:
    ~CHtmlTemplateImpl() override;

    RESULT generate(const std::wstring& templatePath, const data::Record& data,
                    const std::wstring& outputPath, std::wstring& message) override;
};

}  // namespace kiv::utility
