#pragma once
// A screen rectangle written as a PCX file through the drives.
#include <string_view>

// 1 written, 0 not created, -1 bad rectangle. The name is a DOS name.
int writeScreenPcx(int x1, int y1, int x2, int y2, std::string_view dosName);
