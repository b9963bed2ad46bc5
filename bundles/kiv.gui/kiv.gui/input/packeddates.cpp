#include "kiv.gui/input/packeddates.h"

namespace kiv::gui {

uint64_t packDate(const QDate& date) {
    if (!date.isValid() || date.year() < 0) return 0;
    return static_cast<uint64_t>(date.year()) * 10000 + date.month() * 100 + date.day();
}

uint64_t packTime(const QTime& time) {
    if (!time.isValid()) return 0;
    return static_cast<uint64_t>(time.hour()) * 10000000 + time.minute() * 100000 +
           time.second() * 1000 + time.msec();
}

bool unpackDate(uint64_t packed, QDate& out) {
    if (packed > 99999999) return false;
    const QDate date(static_cast<int>(packed / 10000), static_cast<int>(packed / 100 % 100),
                     static_cast<int>(packed % 100));
    if (!date.isValid()) return false;
    out = date;
    return true;
}

bool unpackTime(uint64_t packed, QTime& out) {
    if (packed > 235959999) return false;
    const QTime time(static_cast<int>(packed / 10000000), static_cast<int>(packed / 100000 % 100),
                     static_cast<int>(packed / 1000 % 100), static_cast<int>(packed % 1000));
    if (!time.isValid()) return false;
    out = time;
    return true;
}

}  // namespace kiv::gui
