/*
 * Finds the first required switch that is absent, using tables that pair each switch with its
 * usage text. missing() picks the table for one stage; for the project and file stages that choice
 * also depends on the type read from "-t". firstMissing() goes through the stages in order and
 * stops at the first text it gets.
 */
#include "ksui_runner/runnerarguments.h"

#include <vector>

#include "kiv/base/textutils.h"

namespace kiv::runner {

namespace {

using launcher::RequiredSwitch;

const std::vector<RequiredSwitch> kFramework = {
    {"-kivlib", "ksui_runner 缺少参数 -kivlib（界面模块目录）"}};
const std::vector<RequiredSwitch> kGraphics = {
    {"-pxllib", "ksui_runner 缺少参数 -pxllib（图元库目录）"},
    {"-pxlsys", "ksui_runner 缺少参数 -pxlsys（图元系统目录）"}};
const std::vector<RequiredSwitch> kType = {
    {"-t", "ksui_runner 缺少参数 -t（应用类型：qel、pxl 或 pxlt）"}};
const std::vector<RequiredSwitch> kAntialias = {
    {"-a", "ksui_runner 缺少参数 -a（反走样：0 或 1）"}};
const std::vector<RequiredSwitch> kProject = {{"-p", "ksui_runner 缺少参数 -p（工程名）"},
                                              {"-r", "ksui_runner 缺少参数 -r（工程根目录）"}};
const std::vector<RequiredSwitch> kProjectFile = {
    {"-f", "ksui_runner 缺少参数 -f（工程内的画面文件）"}};
const std::vector<RequiredSwitch> kPreviewFile = {
    {"-f", "ksui_runner 缺少参数 -f（画面文件的完整路径）"}};
// The empty table lets a stage that asks nothing of the current type use the same lookup as the
// others.
const std::vector<RequiredSwitch> kNothing;

}  // namespace

// The comparison is exact and case-sensitive, so "-t PXL" gives Other, and the project and file
// stages then ask for nothing.
AppType RunnerArguments::type() const {
    const std::string type = line_.value("-t");
    if (type == "pxl") return AppType::Pxl;
    if (type == "qel") return AppType::Qel;
    if (type == "pxlt") return AppType::Pxlt;
    return AppType::Other;
}

std::optional<std::string> RunnerArguments::missing(ArgumentStage stage) const {
    const bool project = type() == AppType::Pxl || type() == AppType::Qel;
    switch (stage) {
        case ArgumentStage::Framework:
            return launcher::firstMissing(line_, kFramework);
        case ArgumentStage::Graphics:
            return launcher::firstMissing(line_, kGraphics);
        case ArgumentStage::Type:
            return launcher::firstMissing(line_, kType);
        case ArgumentStage::Antialias:
            return launcher::firstMissing(line_, kAntialias);
        case ArgumentStage::Project:
            return launcher::firstMissing(line_, project ? kProject : kNothing);
        case ArgumentStage::File:
            if (project) return launcher::firstMissing(line_, kProjectFile);
            // "pxlt" has its own table because its "-f" is a complete path, while the project
            // types name a file inside the project.
            return launcher::firstMissing(line_, type() == AppType::Pxlt ? kPreviewFile : kNothing);
    }
    return std::nullopt;
}

std::optional<std::string> RunnerArguments::firstMissing() const {
    for (ArgumentStage stage :
         {ArgumentStage::Framework, ArgumentStage::Graphics, ArgumentStage::Type,
          ArgumentStage::Antialias, ArgumentStage::Project, ArgumentStage::File}) {
        // With both "-kivlib" and "-t" absent the answer is the text for "-kivlib", as Framework
        // comes before Type.
        if (auto usage = missing(stage)) return usage;
    }
    return std::nullopt;
}

std::wstring RunnerArguments::wide(const char* name) const {
    return toWString(line_.value(name));
}

}  // namespace kiv::runner
