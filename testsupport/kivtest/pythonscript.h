#pragma once
// A script run with the system's Python (/usr/bin/python3, which holds openpyxl and xlwt), for
// tests whose fixtures another program writes; the script's output, with a test failure when
// it does not end or ends with an error.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace kivtest {

inline std::string python(const std::string& script) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-c"), QString::fromStdString(script)});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

}  // namespace kivtest
