// The region of a place: which frame of the world map's region labels names it.
#pragma once

#include <string>

// The label frame of a town or region named placeName (spaces ignored), or -1.
int GetRegionIndex(const std::string& placeName);
