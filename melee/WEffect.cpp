/*
 * Holds the shared setup and queueing of effects and the lists that own them. In one pass Update
 * deletes each effect that has set finished and lets the others register with the current screen
 * for the painting to come. Without a current screen nothing is queued, so the effects stand still
 * but stay in their list.
 */
#include "melee/WEffect.h"

#include "engine/BScreen.h"
#include "engine/BSprite.h"

void WEffect::Init(BSprite* set, int atX, int atY, int startFrame, int drawRow) {
    sprite = set;
    x = atX;
    y = atY;
    frame = startFrame;
    row = drawRow;
}

void WEffect::SetTarget(int targetSide, int targetSlot) {
    side = targetSide;
    slot = targetSlot;
}

void WEffect::QueueIn(int drawRow) {
    // The screen gets a plain pointer while the list keeps ownership, so an effect must not be
    // removed between its queueing and the painting.
    if (g_CurScreen) g_CurScreen->Add(drawRow, this);
}

int WEffect::FrameCount() const { return sprite ? sprite->frameCount : 0; }

int WEffect::PaintingRow() { return g_CurScreen ? g_CurScreen->currentRow : 0; }

void WEffectArray::Add(std::unique_ptr<WEffect> effect) {
    if (effect) effects.push_back(std::move(effect));
}

void WEffectArray::Update() {
    // An index, not an iterator: the count is read again after every removal.
    for (size_t i = 0; i < effects.size();) {
        if (effects[i]->finished) {
            RemoveAt(static_cast<int>(i));
            continue;
        }
        effects[i]->Register();
        ++i;
    }
}

void WEffectArray::RemoveAt(int index) {
    if (index < 0 || index >= GetSize()) return;
    effects.erase(effects.begin() + index);
}

void WEffectArray::RemoveAll() {
    while (!effects.empty()) RemoveAt(0);
}

WEffect* WEffectArray::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? effects[static_cast<size_t>(index)].get() : nullptr;
}

void UpdateEffectList() { g_effectList.Update(); }
void UpdateImpactList() { g_impactList.Update(); }
int EffectListCount() { return g_effectList.GetSize(); }
int ImpactListCount() { return g_impactList.GetSize(); }
void ClearEffectList() { g_effectList.RemoveAll(); }
void ClearImpactList() { g_impactList.RemoveAll(); }
