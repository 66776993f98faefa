/*
 * Owns one side's squads and passes the battle's start, the turn's start and end, and each frame
 * on to them. Squads are found by name and held here, so a pointer from GetParty dies once its
 * squad is removed or Init runs again. BeginBattle raises alive, and Update drops it when a
 * recount leaves no squad active.
 */
#include "battle/ZKSide.h"

#include "engine/BScreen.h"

int ZKSide::Init(const std::string& sideName, int sideValue) {
    squads.clear();
    name = sideName;
    value = sideValue;
    // Values 2 and 3 share colour 2.
    colour = value == kPlayer ? 0 : value == kEnemy ? 1 : 2;
    return 1;
}

int ZKSide::AddParty(const std::string& squadName) {
    if (HasParty(squadName)) return 0;
    auto squad = std::make_unique<ZKParty>();
    squad->Init(this, squadName, ZKParty::kTroop);
    squads.push_back(std::move(squad));
    return 1;
}

int ZKSide::RemoveParty(const std::string& squadName) {
    const int i = IndexOfParty(squadName);
    if (i < 0) return 0;
    squads.erase(squads.begin() + i);
    return 1;
}

int ZKSide::IndexOfParty(const std::string& squadName) const {
    for (size_t i = 0; i < squads.size(); ++i)
        if (squads[i]->name == squadName) return static_cast<int>(i);
    return -1;
}

ZKParty* ZKSide::GetParty(int index) const {
    return index >= 0 && index < GetPartyCount() ? squads[static_cast<size_t>(index)].get() : nullptr;
}

int ZKSide::AnyReady() const {
    for (const auto& s : squads)
        if (s->IsReady()) return 1;
    return 0;
}

int ZKSide::AnyActive() {
    for (const auto& s : squads) {
        // Recount comes first because active is read right after it.
        s->Recount();
        if (s->active) return 1;
    }
    return 0;
}

int ZKSide::BeginBattle() {
    // The first failure ends the loop: squads before it have already begun, and alive stays as it
    // was.
    for (const auto& s : squads)
        if (!s->BeginBattle()) return 0;
    alive = 1;
    return 1;
}

void ZKSide::BeginTurn() {
    for (const auto& s : squads)
        if (s->active) s->SetReady(1);
}

void ZKSide::EndTurn() {
    for (const auto& s : squads) {
        if (!s->active) continue;
        s->EndTurnEffects();
        s->SetReady(0);
    }
}

void ZKSide::Update() {
    bool any = false;
    for (const auto& s : squads) {
        s->Recount();
        s->Update();
        if (s->active) any = true;
    }
    if (!any) alive = 0;
    g_CurScreen->Add(150, this);
}
