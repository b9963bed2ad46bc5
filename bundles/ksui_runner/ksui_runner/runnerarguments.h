#pragma once
// The screen runner's command line: the switches it needs, checked in a fixed order of stages,
// each missing one answered with its usage text.

#include <optional>
#include <string>

#include "launcher/commandline.h"

namespace kiv::runner {

// The checks in the order the runner makes them; between them it starts what the switches
// already read allow.
enum class ArgumentStage { Framework, Graphics, Type, Antialias, Project, File };

// The application types with a module of their own.
enum class AppType { Pxl, Qel, Pxlt, Other };

class RunnerArguments {
public:
    explicit RunnerArguments(launcher::CommandLine line) : line_(std::move(line)) {}

    // The usage text of the first switch of this stage that is missing. The project stage
    // needs "-p" and "-r" for "pxl" and "qel" only; the file stage "-f" for "pxl", "qel" and
    // "pxlt"; another type needs neither.
    std::optional<std::string> missing(ArgumentStage stage) const;
    // The first usage text over all stages in order, or none when the line is complete.
    std::optional<std::string> firstMissing() const;

    AppType type() const;
    // Antialiasing is on unless "-a" is exactly "0".
    bool antialias() const { return line_.value("-a") != "0"; }
    std::wstring wide(const char* name) const;
    std::string value(const char* name) const { return line_.value(name); }

private:
    launcher::CommandLine line_;
};

}  // namespace kiv::runner
