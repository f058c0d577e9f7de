// The program's version and release, as the about box and `dravelin --version` show them.
#pragma once

constexpr int DravelinVersion = 11;  // 1.1: the tens are the major number, the units the minor
constexpr int DravelinRelease = 1;
