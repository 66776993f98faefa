/*
 * Drives the screen of a town: a background that slides in and out, a row of building buttons and
 * at most one panel over them. EnterTown sets up the town, its picture and its buttons, and Close
 * takes them down. While panel is set, it receives the mouse and key input in place of the
 * buttons. Once it has closed, Run hands its result to Dispatch, which opens the next panel or
 * goes back to the town. panel points at one of the manager's own boxes, so clearing the pointer
 * frees nothing.
 */
#include "world/WFTownMng.h"

#include <algorithm>

#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "story/BEventMng.h"
#include "world/BTownButton.h"
#include "world/RegionIndex.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFTownItem.h"

namespace {

// The screen row at which the town picture begins.
constexpr int kPictureY = 90;
constexpr int kSlideStep = 120;  // pixels a frame
// Each faded edge is nine bands of three rows, so 27 rows at the top and 27 at the bottom.
constexpr int kBandRows = 3;
constexpr int kBands = 9;
constexpr int kEdgeRows = kBandRows * kBands;

// id is the result the option stands for, y its place on the screen, and the last three are frames
// of g_sprShopMenu.
struct MenuOption {
    int id, y, normal, pressed, hover;
};

// command selects the menu and code is handed to the options box when it opens. optionCount says
// how many of the five places are filled; the rest are zero and must not become buttons.
struct BuildingMenu {
    int command;
    const char* picture;
    int code;
    int x;
    MenuOption options[5];
    int optionCount;
};

const BuildingMenu kMenus[] = {
    {WFTownMng::kItemShop, ".\\Town\\bgItem.pcx", WFTownMng::kItemShopDone, 43,
     {{WFTownMng::kBuy, 164, 13, 15, 14}, {WFTownMng::kSell, 217, 16, 18, 17}, {WFMenuBox::kLeave, 270, 19, 21, 20}}, 3},
    {WFTownMng::kGuild, ".\\Town\\bgGuild.pcx", WFTownMng::kGuildDone, 31,
     {{WFTownMng::kHireMembers, 137, 22, 24, 23},
      {WFTownMng::kDismissMembers, 179, 25, 27, 26},
      {WFTownMng::kHireSoldiers, 221, 28, 30, 29},
      {WFTownMng::kCommissions, 263, 34, 36, 35},
      {WFMenuBox::kLeave, 305, 37, 39, 38}},
     5},
    {WFTownMng::kInn, ".\\Town\\bgInn.pcx", WFTownMng::kInnDone, 31,
     {{WFTownMng::kSave, 153, 52, 54, 53},
      {WFTownMng::kLoad, 200, 55, 57, 56},
      {WFTownMng::kStay, 249, 58, 60, 59},
      {WFMenuBox::kLeave, 301, 79, 81, 80}},
     4},
    {WFTownMng::kTemple, ".\\Town\\bgTemple.pcx", WFTownMng::kTempleDone, 43,
     {{WFTownMng::kTempleGoods, 164, 70, 72, 71}, {WFTownMng::kTraining, 217, 73, 75, 74}, {WFMenuBox::kLeave, 270, 76, 78, 77}},
     3},
    {WFTownMng::kPub, ".\\Town\\bgPub.pcx", WFTownMng::kPubDone, 31,
     {{WFTownMng::kRumour, 148, 64, 66, 65},
      {WFTownMng::kTownsfolk, 197, 40, 42, 41},
      {WFTownMng::kCompanies, 244, 67, 69, 68},
      {WFMenuBox::kLeave, 296, 61, 63, 62}},
     4},
};

// Null for a command without a row, such as the castle's.
const BuildingMenu* MenuOf(int command) {
    for (const BuildingMenu& m : kMenus)
        if (m.command == command) return &m;
    return nullptr;
}

// building is asked of the town, command goes to OnCommand, and normal and hover are frames of
// g_sprTownMenu.
struct TownButtonDef {
    int building;
    const char* label;
    int command, normal, hover;
};

// The order here is the order on the screen from left to right. OnCommand also searches this table
// to learn which building a command needs.
const TownButtonDef kTownButtons[] = {
    {WFTownItem::kGuild, "용병길드", WFTownMng::kGuild, 4, 5},
    {WFTownItem::kPub, "주점", WFTownMng::kPub, 6, 7},
    {WFTownItem::kTempleBuilding, "사원", WFTownMng::kTemple, 8, 9},
    {WFTownItem::kItemShop, "상점", WFTownMng::kItemShop, 2, 3},
    {WFTownItem::kCastle, "성", WFTownMng::kCastle, 10, 11},
    {WFTownItem::kInn, "여관", WFTownMng::kInn, 12, 13},
};

// Copies a part of the picture into the screen, cut to both.
void CopyClipped(BImage& picture, BBlitDesc& d, const uint8_t* const* blend) {
    const int targetW = g_CurScreen->width, targetH = g_CurScreen->height;
    // Columns left of the picture are dropped: srcX -10 with a width of 100 becomes srcX 0 and
    // width 90, and the target moves 10 to the right.
    if (d.srcX < 0) {
        d.dstX -= d.srcX;
        d.width += d.srcX;
        d.srcX = 0;
    }
    // The same for columns left of the screen, which are skipped in the picture as well.
    if (d.dstX < 0) {
        d.srcX -= d.dstX;
        d.width += d.dstX;
        d.dstX = 0;
    }
    // The right side is cut last because it depends on the starts corrected above.
    d.width = std::min({d.width, picture.width - d.srcX, targetW - d.dstX});
    // Rows are not shifted as columns are: a part that starts above the picture or the screen is
    // dropped whole.
    if (d.srcY < 0 || d.dstY < 0) return;
    d.height = std::min({d.height, picture.height - d.srcY, targetH - d.dstY});
    if (d.width <= 0 || d.height <= 0) return;
    if (blend) {
        d.blendRows = blend;
        picture.CopyRectBlend(d);
    } else {
        picture.CopyRect(d);
    }
}

}  // namespace

// Towns can share a picture: indexes 3, 5 and 11 all give Townbg2.pcx.
std::string TownBackgroundPath(int townIndex) {
    static const struct {
        int index, number;
    } kBackgrounds[] = {
        {1, 1}, {3, 2}, {5, 2}, {11, 2}, {8, 3}, {6, 4}, {17, 4}, {13, 5}, {36, 6}, {10, 7}, {4, 8}, {35, 8}, {12, 9}, {7, 10},
    };
    int number = 1;  // towns without a picture of their own
    for (const auto& b : kBackgrounds)
        if (b.index == townIndex) number = b.number;
    return ".\\Town\\Townbg" + std::to_string(number) + ".pcx";
}

WFTownMng::~WFTownMng() { Close(); }

// Closes the previous town first. The town has to be looked up before BuildMenu, which reads it;
// when it is null, the menu holds just the leave button.
int WFTownMng::EnterTown(const std::string& name) {
    Close();
    backgroundPath = TownBackgroundPath(g_WorldMap.GetTownIndex(name));
    background.Load(backgroundPath);
    townName = name;
    town = g_WorldMap.FindTown(name);
    BuildMenu();
    panel = nullptr;
    return 1;
}

void WFTownMng::Close() {
    background.Free();
    buttons.RemoveAll();
    // A story action may take the company out of a building; its box must not stay open.
    if (panel && panel->open) {
        panel->open = 0;
        panel->Clear();
    }
    // With the pointer cleared, Run does not dispatch whatever result the abandoned box holds.
    panel = nullptr;
}

void WFTownMng::BuildMenu() {
    buttons.Init(0);
    // Moves on only when a button is added, so missing buildings leave no gap: a town with just a
    // guild and an inn has them at 30 and 90 and the leave button at 150.
    int x = 30;
    auto add = [this, &x](const char* label, int command, int normal, int hover) {
        auto* b = new BTownButton(label);
        b->Init(command, BRect{x, 300, -1, -1}, &g_sprTownMenu, normal, -1, hover, -1);
        buttons.Add(b);
        x += 60;
    };
    if (town)
        for (const TownButtonDef& s : kTownButtons)
            if (town->HasBuilding(s.building)) add(s.label, s.command, s.normal, s.hover);
    // Added without asking the town, so there is always a way out.
    add("나가기", kLeave, 0, 1);
}

bool WFTownMng::InTownState() const { return g_WorldGame.state == WFGameMng::kInTown; }

// One frame of the town screen. An open panel keeps the town buttons idle. A closed one is
// answered in the same frame, and if that leaves no panel, the buttons are updated at once.
void WFTownMng::Run() {
    g_CurScreen->Add(160, this);
    if (panel) {
        panel->Update();
        if (panel->open) return;
        if (panel->resultFlag)
            Dispatch(panel->resultCode);
        else
            BackToTown();
    }
    // The buttons start at frame 5, when the sliding picture covers 600 of the 640 pixels.
    if (!panel && g_WorldGame.framesInState > 4) buttons.Update();
}

void WFTownMng::BackToTown() {
    panel = nullptr;
    g_EventMng.OnTownEvents();
    // A building's menu loads its own picture into the same background, which is why EnterTown
    // kept the town's path.
    background.Load(backgroundPath);
}

// Turns the result of a closed box into the next step: the Done codes lead back to their
// building's menu, the option codes open a box or start a talk, and a code without a case ends in
// the town.
void WFTownMng::Dispatch(int result) {
    switch (result) {
        case kItemShopDone: OpenBuildingMenu(kItemShop); break;
        case kGuildDone: OpenBuildingMenu(kGuild); break;
        case kInnDone: OpenBuildingMenu(kInn); break;
        case kTempleDone: OpenBuildingMenu(kTemple); break;
        case kPubDone: OpenBuildingMenu(kPub); break;
        case kBuy:
            shop.Open(1);
            panel = &shop;
            g_EventMng.OnShopGreeting(shop);
            break;
        case kSell:
            shop.Open(0);
            panel = &shop;
            break;
        case kHireMembers:
            OpenGuild(0, 1);
            g_EventMng.OnHireMercenaryGreeting(guild);
            break;
        case kDismissMembers: OpenGuild(0, 0); break;
        case kHireSoldiers:
            OpenGuild(1, 1);
            g_EventMng.OnHireSoldierGreeting(guild);
            break;
        case kDismissSoldiers: OpenGuild(1, 0); break;
        case kCommissions:
            OpenGuild(2, 1);
            g_EventMng.OnQuestGiveUpAsk(&guild);
            break;
        case kSave: OpenInn(0); break;
        case kLoad: OpenInn(1); break;
        case kStay: OpenInn(2); break;
        case kTempleGoods:
        case kTraining:
            // One box serves both options, with mode 0 for the goods and 1 for training.
            temple.Open(result == kTempleGoods ? 0 : 1);
            panel = &temple;
            break;
        case kRumour:
        case kTownsfolk:
            if (result == kRumour)
                ShopPub::PubRumour();
            else
                ShopPub::TownsfolkTalk();
            // The talk sets no panel. Without this, panel would still point at the closed options
            // box, and Run would answer it again in the next frame.
            ReopenPubMenu();
            break;
        case kCompanies:
            pub.Open();
            panel = &pub;
            break;
        default: BackToTown(); break;
    }
}

// Replaces the background with the building's picture, fills the options box from the table and
// only then tells the story, which thus finds the menu complete. A command without a menu changes
// nothing.
void WFTownMng::OpenBuildingMenu(int command) {
    const BuildingMenu* m = MenuOf(command);
    if (!m) return;
    background.Load(m->picture);
    options.Open(m->code);
    panel = &options;
    for (int i = 0; i < m->optionCount; ++i) {
        const MenuOption& o = m->options[i];
        options.AddButton(o.id, BRect{m->x, o.y, -1, -1}, &g_sprShopMenu, o.normal, o.pressed, o.hover, -1);
    }
    switch (command) {
        case kItemShop: g_EventMng.OnItemShopEntered(shop); break;
        case kGuild: g_EventMng.OnGuildEntered(guild); break;
        case kInn: g_EventMng.OnInnEntered(inn); break;
        case kTemple: g_EventMng.OnTempleEntered(temple); break;
        case kPub: g_EventMng.OnPubEntered(pub); break;
        default: break;
    }
}

// Brings the pub's options back without loading the picture or calling OnPubEntered, so a talk
// does not count as entering again. The buttons stand slightly further left and higher than on
// entering, the first at 28, 145 instead of 31, 148.
void WFTownMng::ReopenPubMenu() {
    const BuildingMenu* m = MenuOf(kPub);
    options.Open(kPubDone);
    panel = &options;
    // One height per pub option; a fifth option in kMenus would need a fifth height here.
    const int ys[] = {145, 194, 243, 292};
    for (int i = 0; i < m->optionCount; ++i) {
        const MenuOption& o = m->options[i];
        options.AddButton(o.id, BRect{28, ys[i], -1, -1}, &g_sprShopMenu, o.normal, o.pressed, o.hover, -1);
    }
}

// list is 0 for mercenaries, 1 for soldiers and 2 for commissions. hire is 1 to take on and 0 to
// dismiss; commissions pass 1.
void WFTownMng::OpenGuild(int list, int hire) {
    guild.Open(list, hire);
    panel = &guild;
}

// mode follows the inn's options: 0 saves, 1 loads and 2 stays.
void WFTownMng::OpenInn(int mode) {
    inn.Open(mode, 0);
    panel = &inn;
}

void WFTownMng::OnCommand(int command) {
    // The story sends the company into a building by its command (after a load or a lost
    // battle, into the inn of its town); a town without that building keeps its own screen.
    for (const TownButtonDef& s : kTownButtons)
        if (s.command == command && !(town && town->HasBuilding(s.building))) return;
    switch (command) {
        case kLeave: g_WorldGame.LeaveTown(); break;
        // The castle has no options menu: its event gets the castle object, and no panel is set
        // here.
        case kCastle: g_EventMng.OnCastleEntered(castle); break;
        default: OpenBuildingMenu(command); break;
    }
}

// Answers 0 even when the panel was given the key.
int WFTownMng::OnKeyDown(int key) {
    if (!InTownState()) return 0;
    if (panel) panel->OnKeyDown(key);
    return 0;
}

// A panel takes the click and the buttons beneath never see it. Nothing reacts while the screen
// slides out, as the state is no longer kInTown then.
int WFTownMng::OnLButtonDown(BPoint p) {
    if (!InTownState()) return 0;
    if (panel) {
        panel->OnLButtonDown(p);
        return 0;
    }
    return buttons.OnLButtonDown(p);
}

int WFTownMng::OnLButtonUp(BPoint p) {
    if (!InTownState()) return 0;
    if (panel) {
        panel->OnLButtonUp(p);
        return 0;
    }
    // The command runs on release, once the buttons answer a non-zero id; pressing alone starts
    // nothing.
    const int id = buttons.OnLButtonUp(p);
    if (id) OnCommand(id);
    return id;
}

int WFTownMng::OnRButtonDown(BPoint p) {
    if (!InTownState()) return 0;
    if (panel) {
        panel->OnRButtonDown(p);
        return 0;
    }
    return buttons.OnRButtonDown(p);
}

int WFTownMng::OnRButtonUp(BPoint p) {
    if (!InTownState()) return 0;
    if (panel) {
        panel->OnRButtonUp(p);
        return 0;
    }
    // Unlike the left button, the id is only handed back and runs no command.
    return buttons.OnRButtonUp(p);
}

void WFTownMng::Draw() {
    // Draws only in the pass for row 160, under which Run queues this object, and only once a
    // picture has been loaded.
    if (g_CurScreen->currentRow != 160 || background.pixels.empty()) return;
    const int f = g_WorldGame.framesInState;
    int w = 0, srcX = 0, dstX = 0;
    if (g_WorldGame.state == WFGameMng::kLeavingTown) {
        // Leaving, the picture slides out to the right: at frame 2 it is 400 wide and starts at x
        // 240. From frame 6 on the width stays at 1.
        w = std::max(640 - kSlideStep * f, 1);
        dstX = 640 - w;
    } else {
        // Arriving, the right part of the picture comes in at the left edge: at frame 2 it is 240
        // wide, taken from column 400 on. From frame 6 on the width is 639 and srcX 1.
        w = kSlideStep * f;
        if (w > 640) w = 639;
        srcX = 640 - w;
    }
    const int h = background.height;
    // Copies rows from sy on to screen row dy. All parts share the same columns, so the picture
    // moves as one piece. desc is reset each time because CopyClipped alters it and may leave
    // blendRows set.
    auto part = [&](int sy, int dy, int rows, const uint8_t* const* blend) {
        desc = BBlitDesc{};
        desc.srcX = srcX;
        desc.srcY = sy;
        desc.dstX = dstX;
        desc.dstY = dy;
        desc.width = w;
        desc.height = rows;
        CopyClipped(background, desc, blend);
    };
    // The top and bottom edges fade through the overlap tables, 90 percent at the rim.
    for (int k = 0; k < kBands; ++k) part(k * kBandRows, kPictureY + k * kBandRows, kBandRows, g_overlapTables[8 - k].rowPtr);
    // The middle, without the 27 rows at either end, is copied unblended.
    part(kEdgeRows, kPictureY + kEdgeRows, h - 2 * kEdgeRows, nullptr);
    const int bottom = h - kEdgeRows;
    for (int k = 0; k < kBands; ++k)
        part(bottom + k * kBandRows, kPictureY + bottom + k * kBandRows, kBandRows, g_overlapTables[k].rowPtr);

    // The town's name ends at x 620 with its middle at y 120; a town without a region index shows
    // none.
    const int region = GetRegionIndex(townName);
    if (region >= 0)
        g_sprTownName.Draw(620 - g_sprTownName.FrameWidth(region), 120 - g_sprTownName.FrameHeight(region) / 2, region, 1);
}
