#pragma once
// The letters of a column number on the grid's and the sheet's rulers: bijective base 26,
// 1 "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA"; empty below 1.

#include <QString>

QString columnLetters(int column);
