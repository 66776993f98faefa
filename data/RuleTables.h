// The game's numeric rules, read from the rules file (member.inf). Each table bears the name
// of the keyword that fills it; all are zero until loaded. Class tables are indexed by soldier
// class, grade tables by grade 0 to 2.
#pragma once

#include <string_view>

class BTokenizer;

extern int AT_RANGE[20];
extern int MV_RANGE[5][20];  // move cost by move kind (MV_RANGE_1 to MV_RANGE_5) and class
extern int AP[20];
extern int DP[20];
extern int DX[20];
extern int MAX_HP[20];
extern int LEVEL[3];
extern int MEMBER_WEIGHT;
extern int HIT_CANNON[4];
extern int SALARY;
extern int LEVEL_UP;
extern int LEVEL_UP_PARAMETER;
extern int POISON;
extern int FAME_STEP;
extern int SOLDIER_PAY[16 * 3];  // entry 3 * class + grade (SOLDIER_PAY_1 to SOLDIER_PAY_3)
extern int REQ_INT_FOR_SCROLL[7];
extern int REQ_INT_FOR_INC[2];  // temple value, training length in days
extern int STRESS[10];
extern int PAY_SOLDIER[20];
extern int PAY_INN;
extern int WOOD_ATTR[4];
extern int ARCH_CAN_ATTACK[2];
extern int STEP_ENEMY_NUM_AUTO[30];
extern int STEP_ENEMY_NUM_JOB[30];
extern int TIME_TO_START_GAME[3];  // year, month and day, month and day counted from 1
extern int STEP_ITEM_UNIT;         // 0 until loaded: readers must treat it as at least 1
extern int STEP_ITEM[30][30];      // row r: item ids that become available in item step period r
extern int MAGIC_SCROLL[10][10];

// Reads rules text into the tables with the given scanner. Only the entries the text names
// change, and only when the whole text scans: on a scanner error between keywords nothing
// changes and the result is 0 (the scanner keeps the error and its line). Values past a
// table's end and rows outside it are dropped.
int LoadRuleText(BTokenizer& scanner, std::string_view text);
