#include "kiv.utility/documents/htmltemplateimpl.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "kiv.utility/directoryutil.h"
#include "kiv.utility/templates/templateengine.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"

namespace kiv::utility {

namespace {

template <class Number>
std::string shortestText(Number value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string utf8Of(const std::wstring& text) {
    std::string utf8;
    unicodeToUtf8(text, utf8);
    return utf8;
}

// Wide and narrow texts and numbers carry their text; other kinds give an empty value.
std::string templateValueOf(const data::Variant& value) {
    switch (value.type()) {
        case type::TYPE_WSTR:
            return utf8Of(value.toWString());
        case type::TYPE_STR: {
            std::wstring wide;
            ansiToUnicode(value.toString(), wide);
            return utf8Of(wide);
        }
        case type::TYPE_CHAR:
        case type::TYPE_INT16:
        case type::TYPE_INT32:
        case type::TYPE_INT64:
            return shortestText(value.toInt64());
        case type::TYPE_BYTE:
        case type::TYPE_UINT16:
        case type::TYPE_UINT32:
        case type::TYPE_UINT64:
            return shortestText(value.toUInt64());
        case type::TYPE_DOUBLE:
            return shortestText(value.toDouble());
        case type::TYPE_FLOAT:
            return shortestText(static_cast<float>(value.toDouble()));
        default:
            return std::string();
    }
}

bool hasNamedChildren(const data::Record& record) {
    for (unsigned i = 0; i < record.count(); ++i) {
        if (!record.const_at(i).keyword().empty()) return true;
    }
    return false;
}

TemplateVarList* addVariables(TemplateVarList* list, const data::Record& record) {
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        const std::string value = templateValueOf(it.value());
        list = addTemplateVars(list, {{it.name().c_str(), value.c_str()}});
    }
    return list;
}

TemplateVarList* rowOf(const data::Record& record);

// One row per child of the record; null when no row has anything.
TemplateLoop* loopOf(const data::Record& record) {
    TemplateLoop* loop = nullptr;
    for (unsigned i = 0; i < record.count(); ++i) {
        TemplateVarList* row = rowOf(record.const_at(i));
        if (row == nullptr) continue;
        if (loop == nullptr) loop = new TemplateLoop;
        appendTemplateRow(loop, row);
    }
    return loop;
}

TemplateVarList* attachLoops(TemplateVarList* list, const data::Record& record) {
    if (!hasNamedChildren(record)) return list;
    for (unsigned i = 0; i < record.count(); ++i) {
        const data::Record& child = record.const_at(i);
        TemplateLoop* loop = loopOf(child);
        if (loop == nullptr) continue;
        if (list == nullptr) list = new TemplateVarList;
        attachTemplateLoop(list, child.keyword().c_str(), loop);
    }
    return list;
}

TemplateVarList* rowOf(const data::Record& record) {
    return attachLoops(addVariables(nullptr, record), record);
}

}  // namespace

TemplateVarList* templateVarsOf(const data::Record& record) {
    return rowOf(record);
}

CHtmlTemplateImpl::~CHtmlTemplateImpl() {
    runtimeData().release();
}

RESULT CHtmlTemplateImpl::generate(const std::wstring& templatePath, const data::Record& data,
                                   const std::wstring& outputPath, std::wstring& message) {
    const DirectoryUtil directory(createComponent(std::string(DirectoryUtil::kClassId), nullptr));
    if (!data.isValid()) {
        message = L"模版参数无效。";
        return RESULT_NONE;
    }
    bool found = false;
    if (!directory.exists(templatePath, found) || !found) {
        message = L"模版文件不存在.";
        return RESULT_NONE;
    }
    data::Record copy;
    copy.copyFrom(data, true);
    TemplateVarList* vars = templateVarsOf(copy);
    TemplateFormatList* formats = addTemplateFormat(nullptr, "html", &formatTemplateHtml);
    formats = addTemplateFormat(formats, "xml", &formatTemplateXml);

    const std::string output = toString(outputPath);
    const std::string log = output + ".log";
    // The engine's messages are kept here and become the log beside the output only when the
    // run fails, so a filled file costs one file made, not two.
    std::ostringstream messages;
    bool succeeded = false;
    {
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        if (out.is_open()) {
            succeeded = writeTemplate(toString(templatePath).c_str(), nullptr, formats, vars, out,
                                      &messages) != -1;
        }
    }
    freeTemplateVarList(vars);
    freeTemplateFormatList(formats);
    if (!succeeded) {
        std::ofstream(log, std::ios::binary | std::ios::trunc) << messages.str();
        message = L"模版生成出现错误。";
        return RESULT_NONE;
    }
    std::remove(log.c_str());
    return RESULT_OK;
}

}  // namespace kiv::utility
