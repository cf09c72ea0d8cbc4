// Time of day, date, delays and a millisecond tick.
#pragma once
#include <cstdint>

namespace pc::clock {

struct DateTime {
    int year, month, day, dayOfWeek;   // dayOfWeek 0 = Sunday
    int hour, minute, second, hundredths;
};

DateTime now();
std::uint64_t ticksMs();     // monotonic milliseconds
void delay(int ms);          // shows the screen, then waits

}  // namespace pc::clock
