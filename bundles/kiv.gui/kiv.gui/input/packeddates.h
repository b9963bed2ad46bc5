#pragma once
// Dates and times as the framework's packed decimal numbers: yyyymmdd, hhmmssmmm and
// yyyymmddhhmmssmmm. A number that names no valid date or time does not convert.

#include <QDate>
#include <QTime>
#include <cstdint>

namespace kiv::gui {

uint64_t packDate(const QDate& date);
uint64_t packTime(const QTime& time);
bool unpackDate(uint64_t packed, QDate& out);
bool unpackTime(uint64_t packed, QTime& out);

}  // namespace kiv::gui
