#include "ksui_runner/runnerarguments.h"

#include <vector>

#include "kiv/base/textutils.h"

namespace kiv::runner {

namespace {

using launcher::RequiredSwitch;

const std::vector<RequiredSwitch> kFramework = {
    {"-kivlib", "using command arguments: ksui_runner command loss -kivlib"}};
const std::vector<RequiredSwitch> kGraphics = {
    {"-pxllib", "using command arguments: ksui_runner command loss -pxllib"},
    {"-pxlsys", "using command arguments: ksui_runner command loss -pxlSys"}};
const std::vector<RequiredSwitch> kType = {
    {"-t", "using command arguments: ksui_runner command loss -t"}};
const std::vector<RequiredSwitch> kAntialias = {
    {"-a", "using command arguments: ksui_runner command loss -a"}};
const std::vector<RequiredSwitch> kProject = {
    {"-p",
     "using command arguments: ksui_runner -r prjectroot -p projectname -f "
     "fullpathtomodule -t apptype,loss -p"},
    {"-r",
     "using command arguments: ksui_runner -r prjectroot -p projectname -f "
     "fullpathtomodule -t apptype,loss -r"}};
const std::vector<RequiredSwitch> kProjectFile = {
    {"-f",
     "using command arguments: ksui_runner -r prjectroot -p projectname -f "
     "fullpathtomodule -t apptype,loss -f"}};
const std::vector<RequiredSwitch> kPreviewFile = {
    {"-f", "using command arguments: ksui_runner -f fullpathtomodule -t apptype,loss -f"}};
const std::vector<RequiredSwitch> kNothing;

}  // namespace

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
            return launcher::firstMissing(line_, type() == AppType::Pxlt ? kPreviewFile : kNothing);
    }
    return std::nullopt;
}

std::optional<std::string> RunnerArguments::firstMissing() const {
    for (ArgumentStage stage :
         {ArgumentStage::Framework, ArgumentStage::Graphics, ArgumentStage::Type,
          ArgumentStage::Antialias, ArgumentStage::Project, ArgumentStage::File}) {
        if (auto usage = missing(stage)) return usage;
    }
    return std::nullopt;
}

std::wstring RunnerArguments::wide(const char* name) const {
    return toWString(line_.value(name));
}

}  // namespace kiv::runner
