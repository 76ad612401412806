#pragma once
// Dates and times as the grid writes them into cells: the locale's short date format, and hours, minutes and
// seconds with the locale's time separator.
#include <string>

std::string CellDateText(double value);
std::string CellTimeText(double value);
