// The short animated pictures of the close-combat scene and of the full-screen sequences, and
// the two lists that own them. An effect advances only when it is painted: its list queues it
// once per update, and the row's paint calls Draw, which takes one step.
#pragma once

#include <memory>
#include <vector>

#include "engine/BDrawObj.h"

class BSprite;

class WEffect : public BDrawObj {
public:
    // Every effect, whatever its kind, answers with the one class name of the family.
    const char* GetRuntimeClass() const { return "WEffect"; }

    void Init(BSprite* set, int atX, int atY, int startFrame, int drawRow);
    void SetTarget(int targetSide, int targetSlot);

    // One step, painted; the base does nothing.
    void Draw() override {}
    // Queues the effect in its row or rows of the current screen; the base queues nothing.
    virtual void Register() {}

    int frame = 0;
    BSprite* sprite = nullptr;  // shared, not owned
    int x = 0, y = 0;
    int row = 2;
    int tint = 0;
    int slot = 0;
    int side = 0;  // 0 the soldiers of side A, 1 those of side B
    int value = 0;
    int finished = 0;

protected:
    void QueueIn(int drawRow);
    // The number of frames of the set drawn, 0 without one.
    int FrameCount() const;
    // The row of the current screen being painted now.
    static int PaintingRow();
};

class WEffectArray {
public:
    const char* GetRuntimeClass() const { return "WEffectArray"; }

    void Add(std::unique_ptr<WEffect> effect);
    // Deletes the finished effects and queues the others, in the order they were added.
    void Update();
    void RemoveAt(int index);
    void RemoveAll();
    int GetSize() const { return static_cast<int>(effects.size()); }
    WEffect* GetAt(int index) const;

private:
    std::vector<std::unique_ptr<WEffect>> effects;
};

// Effects of the scene's soldiers, the command menu's magic and the sequences' text lines.
extern WEffectArray g_effectList;
// Effects started by other effects when they arrive: flame bursts and spell hits.
extern WEffectArray g_impactList;

void UpdateEffectList();
void UpdateImpactList();
int EffectListCount();
int ImpactListCount();
void ClearEffectList();
void ClearImpactList();
