// Small helpers shared by several screens and editors.
#pragma once

#include <string>

#include "engine/BCanvas.h"

// 1 when b and d lie strictly on opposite sides of the line a-p, and also of the line c-p.
int QuadWedgeTest(BPoint a, BPoint b, BPoint c, BPoint d, BPoint p);
// Replaces the extension after the last "." that follows the last "\", or appends one.
int ReplaceExtension(std::string& path, const std::string& ext);
// The text after the last "\", or the whole path.
int FileNamePart(std::string& out, const std::string& path);
