/*
 * Finds a place's region by an exact comparison with a fixed table, after taking the spaces out of
 * the name. Several places or spellings may share one index.
 */
#include "world/RegionIndex.h"

int GetRegionIndex(const std::string& placeName) {
    static const struct {
        const char* name;
        int index;
    } kRegions[] = {
        {"소로스평야", 0},   {"히엔성", 1},       {"베다의숲", 2},     {"켈리먼산맥", 3},   {"모테야산맥", 3},
        {"트레비아", 4},     {"에드란", 5},       {"에티즈평원", 6},   {"벨라스", 7},       {"브로만성", 8},
        {"티모스마을", 9},   {"클라노드", 9},     {"프로테츠", 10},    {"프란시스평원", 11}, {"튀베르성", 12},
        {"아제르망고원", 13}, {"라에프평원", 13},  {"라예프평원", 13},  {"드레곤루트", 14},  {"드래곤루트", 14},
        {"드레곤둥지", 14},  {"오즈본마을", 15},  {"에뮈즈", 16},      {"알테아", 17},      {"훈트발룬", 18},
        {"세레스", 19},      {"알페르노가의신전", 20},
    };
    // The table's names hold no spaces, so "소로스 평야" matches its first entry.
    std::string name;
    for (char c : placeName)
        if (c != ' ') name += c;
    for (const auto& r : kRegions)
        if (name == r.name) return r.index;
    return -1;
}
