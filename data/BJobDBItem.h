// One contract ("의뢰") of the contract board: what the company is asked to do, where, for
// what reward, and the talk lines its quest giver and reporters speak.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BDate.h"
#include "data/BEventItem.h"

class BJobDBItem {
public:
    static constexpr int kKinds = 11;
    static constexpr int kItemCounts = 100;
    static constexpr int kTalkLists = 5;
    enum Kind {
        kDelivery = 0, kTransport, kEscort, kCompanyHunt, kBountyHunt, kScouting,
        kSiege, kCastleDefence, kTownCapture, kTownDefence, kItemRequest
    };
    enum TalkList { kOfferTalk = 0, kAcceptedTalk, kDeclinedTalk, kSuccessTalk, kFailureTalk };

    // Every field but the talk lines back to a fresh contract with this title and id.
    int Init(const std::string& newTitle, int newId);
    // Taken on today: the deadline is set, and an item request raises the count limits of
    // the items it asks for.
    void Accept();
    std::string GetTitle() const { return title; }
    // Appends a talk line (line type 1) to list k; the game's ordinary lines use this style.
    void AddTalkLine(int k, const std::string& speaker, const std::string& text, int style = 0x10000100);

    int32_t accepted = 0;
    int32_t completed = 0;
    int32_t battleResult = 0;  // 0 none yet, 1 won, 2 lost
    std::string title;
    int32_t id = 0;
    int32_t kind = 0;
    int32_t fameReward = 0;
    int32_t pay = 0;
    int32_t days = 0;
    int32_t itemCounts[kItemCounts] = {};  // item requests: by item database position
    int32_t payInAdvance = 0;
    int32_t placeKind = 0;  // 0 guild, 1 pub, 2 temple, 3 item shop, 4 castle, 5 inn, 6 the town
    std::string destination;
    int32_t fameToAppear = 0;
    int32_t appearFlag = 0;
    std::string origin;
    int32_t autoBattle = 0;
    int32_t victoryKind = 0;
    std::string battleFile;
    std::string targetPlace;
    int32_t battleEventId = 0;  // won; + 1 lost, + 2 begun
    int32_t team = 0;           // rival company 1 to 22, 0 none
    std::string teamFile;
    int32_t turnLimit = 0;
    int32_t wagons = 0;
    // Lines of which the type, speaker, text and style are used.
    std::vector<BEventItem> talk[kTalkLists];
    BDate posted;
    BDate deadline;
};
