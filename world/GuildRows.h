// The rows of the mercenary guild's lists (the temple's training list shows mercenaries too):
// a mercenary with his face, price, figures and the classes he can lead; a contract with its
// title, pay, time and destination; a soldier class and level with its figure, prices and the
// number marked. Clicks change the entry's mark and play the click sound.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/BGoods.h"

#include "world/WFMenuBox.h"

class BJobDBItem;
class BMemberItem;

class SItemMember : public SItem {
public:
    // The mercenary is the roster's of the entry's name (null when the roster has none).
    explicit SItemMember(BGoods* entry);
    // A row that owns its entry (the dismissal list's).
    explicit SItemMember(std::unique_ptr<BGoods> entry);
    void Draw(int cx, int cy) override;
    // Both toggle the mark.
    void OnLeftClick() override;
    void OnRightClick() override;

    BMemberItem* member = nullptr;
    std::unique_ptr<BGoods> owned;
};

class SItemJob : public SItem {
public:
    explicit SItemJob(BGoods* entry);
    void Draw(int cx, int cy) override;
    void OnLeftClick() override;   // marked
    void OnRightClick() override;  // unmarked

    BJobDBItem* contract = nullptr;
};

class SItemSoldier : public SItem {
public:
    static constexpr int kDrawnClasses = 10;

    // Class and level from the entry.
    explicit SItemSoldier(BGoods* entry);
    explicit SItemSoldier(std::unique_ptr<BGoods> entry);
    void Draw(int cx, int cy) override;
    void OnLeftClick() override;   // one more, up to the amount
    void OnRightClick() override;  // one fewer, down to 0

    int animation = 0;
    int soldierClass = 0;
    int level = 0;  // 0 to 2
    std::unique_ptr<BGoods> owned;
};

// A text cut into lines no wider than 360 pixels, breaking between words only (a word wider
// than that stands alone); each line with its offset below the first.
struct WrappedLine {
    std::string text;
    int dy = 0;
};
std::vector<WrappedLine> WrapWords(const std::string& text, const std::function<BSize(std::string_view)>& measure);
// Draws the wrapped text in the selected font from (x, y + 5).
void WrapText(int x, int y, const std::string& text);
