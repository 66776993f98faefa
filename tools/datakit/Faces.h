// Face numbers with a role, shared by the portraits and the roster.
#pragma once

constexpr int kFaceCount = 112;  // frames 0 to 111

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
// The keepers of the buildings, each with a face of his own (the talk windows find a speaker's
// face in the roster): after every other face, so the roster's own faces stay where they were.
constexpr int kFaceInnkeeper = 105;  // "여관주인"
constexpr int kFaceShopkeeper = 106; // "상점주인"
constexpr int kFaceGuildMaster = 107;// "길드장"
constexpr int kFacePubKeeper = 108;  // "술집주인"
constexpr int kFacePriest = 109;     // "사제"
constexpr int kFaceGuard = 110;      // "병사", at the castle's gate
constexpr int kFaceLord = 111;       // "성주", on a castle's battle panel
// Faces of the roster's other members run from here (the townsfolk faces 34-45 included) up to
// the keepers' faces.
constexpr int kFirstRosterFace = 8;
