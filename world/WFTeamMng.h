// The 22 rival companies. Company n (1 to 22) is element n - 1 and, from the world's set-up
// on, has type n, so company and type numbers are one. Every world frame up to six of them
// are kept waiting at battle places; the company meets them there through the pop-up dialog.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/WFTeamItem.h"

class WFTeamMng {
public:
    static constexpr int kTeams = WFTeamItem::kTypes;
    static constexpr int kMaxWaiting = 6;
    static constexpr size_t kRecordFields = 48;
    static constexpr size_t kRecordSize = kRecordFields + 256;
    // The reserved area after the last record is not written.
    static constexpr size_t kFileSize = (kTeams - 1) * kRecordSize + kRecordFields;
    // What a meeting comes to.
    enum Outcome { kPass = 0, kBattle = 1, kPlayerPays = 2, kRivalPays = 3 };

    // Company i gets type i.
    int InitTypes();
    // Every company idle, nowhere, with its type's starting fame.
    void ResetForNewGame();
    // One world frame: every company's step, then companies placed at battle places until
    // six wait (at most that many attempts).
    void Update();
    // The month step of the waiting companies: fame drifts by -20 to +29, leaders gain 3
    // experience.
    void MonthlyUpdate();
    // The company waiting at the named town (by its position), or null.
    WFTeamItem* FindTeamAtTown(const std::string& name);
    // A random company that the player's fame has made known, or null when none is.
    WFTeamItem* PickKnownTeam();
    // Null outside 1 to 22.
    WFTeamItem* GetTeam(int n);
    static std::string GetTeamName(int type) { return WFTeamItem::TypeName(type); }
    int CountShown() const;
    // The meeting with a waiting company through the encounter page. amount is the toll: in,
    // what the caller offers; out, what is paid. Answers an Outcome.
    int Negotiate(WFTeamItem& company, int& amount);

    // The .tem file: 22 records of 48 bytes, each followed by 256 reserved bytes but the last.
    // A file that does not open or does not parse changes nothing (0).
    int Save(const std::string& path) const;
    int Load(const std::string& path);
    std::vector<uint8_t> SaveBytes() const;
    int LoadBytes(const uint8_t* data, size_t size);

    std::array<WFTeamItem, kTeams> teams;

private:
    int PickIdleTeam();
    bool RefusesPlace(const WFTeamItem& picked, const WFTownItem& place, const std::string* targetPlace) const;
};

extern WFTeamMng g_TeamMng;
