// Face numbers with a role, shared by the portraits and the roster.
#pragma once

constexpr int kFaceCount = 105;  // frames 0 to 104

constexpr int kFaceFrank = 1;  // the loader gives face 1 to "프랭크" only; anyone else with 1 gets 7
constexpr int kFaceSergio = 2;
constexpr int kFaceAnes = 3;
constexpr int kFaceRoche = 4;
constexpr int kFaceGaraier = 5;
constexpr int kFaceLayban = 7;
constexpr int kFaceMen = 18;      // "레이반의 부하", and heroes who are not hired
constexpr int kFaceGeneric = 27;  // a speaker the roster does not know
constexpr int kFaceCarter = 38;   // "마부"
constexpr int kFaceEnemyMen = 60; // any other "...부하"
constexpr int kFaceEscort = 104;  // "호위인물"
// Faces of the roster's other members run from here (the townsfolk faces 34-45 included).
constexpr int kFirstRosterFace = 8;
