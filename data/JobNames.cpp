/*
 * Looks up display names in a table whose position is the job number, so moving an entry would
 * rename two jobs.
 */
#include "data/JobNames.h"

namespace {

const char* const kJobNames[kJobCount] = {
    "전사(Fighter)", "기마병(Knight)",  "창병(Spear man)", "철퇴병(Mice man)", "궁수(Archer)",  "포병(Cannon)",
    "그리폰(Grippon)", "드래곤(Dragon)", "사이클롭스(Cyclopse)", "고렘(Gorem)", "적-늑대(Wolf)", "적-엘프(Elf)",
    "적-뱀족(Snake)", "도둑(Thief)", "수도승(Monk)", "마법사(Wizard)",
};

}  // namespace

const char* JobName(int job) { return job >= 0 && job < kJobCount ? kJobNames[job] : ""; }
