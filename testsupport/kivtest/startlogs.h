#pragma once
// What a program left in its data folder's logs: the records of its fatal logs, and the main
// window size a designer reports when its desktop ends.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "kivtest/childprocess.h"

namespace kivtest {

// The record lines of "kiv_fatal.log" (written before the program's log is open) and of
// "<program>/<program>_fatal.log", without the begin and end markers.
inline std::vector<std::string> fatalRecords(const std::string& dataFolder,
                                             const std::string& program) {
    std::vector<std::string> records;
    for (const std::string& path : {dataFolder + "/kiv_fatal.log",
                                    dataFolder + "/" + program + "/" + program + "_fatal.log"}) {
        std::istringstream lines(readWholeFile(path));
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.rfind("[KIV FATAL LOG FILE", 0) == 0) continue;
            records.push_back(path + ": " + line);
        }
    }
    return records;
}

// Width and height from "main: 主窗口位置: <left>,<top> <width>x<height>"; false when
// the log has no such line.
inline bool mainWindowSize(const std::string& logText, int& width, int& height) {
    const std::string marker = "main: 主窗口位置: ";
    const std::size_t at = logText.rfind(marker);
    if (at == std::string::npos) return false;
    int left = 0, top = 0;
    return std::sscanf(logText.c_str() + at + marker.size(), "%d,%d %dx%d", &left, &top, &width,
                       &height) == 4;
}

}  // namespace kivtest
