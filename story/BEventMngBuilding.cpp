// The story's hooks of the town's buildings: entering the pub, inn, guild, item shop, temple and
// castle (the keeper's old window closed, three hours, the contract reported here, the
// building's once-only explanation, the story steps of that kind of building), the keepers'
// greetings when a list opens, a mercenary's skill rise and the once-only battle-menu talk.
#include "data/BJobDB.h"
#include "data/BJobDBItem.h"
#include "data/BMemberItem.h"
#include "engine/BMusic.h"
#include "engine/BPopupDlg.h"
#include "engine/BWaveSound.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFMenuBox.h"
#include "world/WFPlayer.h"
#include "world/WFTownItem.h"

namespace {

constexpr int32_t kStyle = TalkStyle::kOrdinary;
constexpr int kPubCommand = 0x20050000;
constexpr int kStoryOrigin = 20;
constexpr int kCastleMusic = 2;
constexpr int kRewardSound = 26;
enum PlaceKind { kGuildPlace = 0, kPubPlace = 1, kTemplePlace = 2, kShopPlace = 3, kCastlePlace = 4, kInnPlace = 5 };

// Is0 and Is1 are not opposites: a flag holding 2 fails both. An id absent from the table reads 0
// and ignores Set, so a step guarded by it would play on each visit.
bool Is1(int id) { return g_EventMng.GetFlag(id) == 1; }
bool Is0(int id) { return g_EventMng.GetFlag(id) == 0; }
void Set(int id) { g_EventMng.SetFlag(id, 1); }
void PlaySet(const std::string& name) { g_TalkMng.PlaySet(name, kStyle); }
void PlaySetAs(const std::string& speaker, const std::string& name) { g_TalkMng.PlaySetAs(speaker, name, kStyle); }
int FameLevel() { return g_Player.GetFameLevel(); }

std::string Here() { return g_Player.GetTownName(); }

// The town the company is inside, by its name or its alias.
bool InTown(const std::string& name) {
    const std::string here = Here();
    const WFTownItem* town = g_WorldMap.FindTown(here);
    // A name the map does not know is compared as it stands, without aliases.
    return town ? town->IsNamed(name) : here == name;
}

// The building's opening: the keeper's window from the last visit goes, three hours pass.
void Opening(const std::string& keeper) {
    g_TalkMng.CloseSpeakerWindow(keeper);
    g_WorldGame.AdvanceHours(3);
}

void CheckActive(int placeKind) {
    // CheckQuest takes the place kind as a plain number, so the PlaceKind values must keep their
    // numbering.
    if (g_JobDB.FindActive()) g_EventMng.CheckQuest(placeKind);
}

// The flag's number is also the name of its talk set: flag 20006 plays the set "20006" and is then
// raised, so the next visit is silent.
void OnceOnly(int flag) {
    if (!Is0(flag)) return;
    PlaySet(std::to_string(flag));
    Set(flag);
}

// The keeper's words while the company still has to find the lord of 히엔성.
void SeekTheLord(const std::string& keeper) {
    PlaySetAs(keeper, InTown("히엔성") ? "히엔성성주찾어1" : "히엔성성주찾어2");
}

void Joins(const std::string& name) { g_Player.HireMember(name); }

}  // namespace

void BEventMng::OnPubEntered(WFMenuBox&) {
    Opening("술집주인");
    // This comes before CheckActive and returns, so the letter is closed by hand here and is not
    // settled through CheckQuest on this visit.
    if (Is1(80304) && Is0(80305) && InTown("히엔성")) {
        PlaySet("히엔성으로전달-메르큐스에게");
        if (BJobDBItem* letter = g_JobDB.FindById(90502)) {
            letter->completed = 1;
            letter->accepted = 0;
        }
        AddPlaceAtTown("히엔성");
        Set(80305);
        return;
    }
    CheckActive(kPubPlace);
    // From here on most steps return, so a visit normally plays one step and the order of the
    // tests decides which. Outside 에드란 only the hint plays and no flag changes, so it is repeated
    // at each visit until the letter is taken.
    if (Is1(701) && Is1(80303) && Is0(80304) && FameLevel() >= 3) {
        if (InTown("에드란")) {
            PlaySet("에트란의주점-편지배달");
            if (BJobDBItem* letter = g_JobDB.FindById(90502)) letter->Accept();
            Set(80304);
        } else {
            PlaySet("에트란주점에서편지배달로찾어");
        }
        return;
    }
    if (Is1(701) && Is0(80201) && FameLevel() >= 1) {
        Set(80201);
        PlaySet("술집-주군이야!");
        return;
    }
    // At fame level 2 with 80201 still 0, the step above takes the first visit, and this one has
    // to wait for the next.
    if (Is1(701) && Is1(80201) && Is0(80301) && FameLevel() >= 2 && !InTown("에드란")) {
        Set(80301);
        PlaySet("비싼의뢰");
        return;
    }
    // Repeats until the guild in 에드란 hands out the escort and sets 80302.
    if (Is1(701) && Is1(80301) && Is0(80302)) {
        PlaySet(InTown("에드란") ? "비싼의뢰반복-에트란" : "비싼의뢰반복");
        return;
    }
    if (Is1(80402) && Is0(80405) && InTown("벨라스")) {
        PlaySet(Is0(80403) ? "모처럼온주점-벨라스" : "벨라스주점재진입");
        Set(80403);
        return;
    }
    // Winning "s07-01" sets 80406 and queues the entry into this pub, which leads to this scene.
    if (Is1(80406) && Is0(80407) && InTown("벨라스")) {
        PlaySet("벨라스1");
        PlaySet("벨라스2");
        Set(80407);
        Set(703);
        AddPlaceAtTown("벨라스");
        return;
    }
    if (Is1(704) && Is0(80601) && FameLevel() >= 9 && !InTown("브로만 성")) {
        PlaySet("브로만성에서찾어");
        Set(80601);
        return;
    }
    if (Is1(704) && Is1(80601) && Is0(80602) && !InTown("브로만 성")) {
        PlaySet("브로만성으로와");
        return;
    }
    if (Is1(80602) && Is0(80603)) PlaySetAs("술집주인", "브로만성성으로오래");  // and on
    if (Is1(80701) && Is0(80702) && InTown("클라노드")) {
        PlaySet("로슈어딨어?");
        Set(80702);
        return;
    }
    // The inn of 프로테츠 sets 80706. Flag 706, raised here, in turn opens the inn's step at fame
    // level 13.
    if (Is1(80706) && Is0(80707)) {
        if (InTown("프로테츠")) {
            PlaySet("로슈만남");
            Joins("로슈");
            AddMessageBox("로슈 베르크가 참여했습니다.");
            Set(80707);
            Set(706);
        } else {
            PlaySet("프로테츠로안가면");
        }
        return;
    }
    // The inn has a scene behind the same two flags; whichever building is entered first sets
    // 81001 and closes both.
    if (Is1(708) && Is0(81001)) {
        PlaySet("81901");
        AddShowPicture(".\\Spr\\v06.pcx");
        PlaySet("81901-1");
        AddHidePicture();
        Set(81001);
        AddPlaceAtTown(Here());
        return;
    }
    if (Is0(80101)) PlaySet(InTown("히엔성") ? "히엔성성주찾어1" : "히엔성성주찾어2");
}

void BEventMng::OnInnEntered(WFMenuBox&) {
    // The contract is checked before Opening moves the clock, so it sees the hour of arrival; the
    // pub and the castle let the three hours pass first.
    CheckActive(kInnPlace);
    Opening("여관주인");
    OnceOnly(20006);
    if (Is1(80604) && Is1(80605) && Is0(80606)) {
        PlaySet("꿈1");
        PlaySet("꿈2");
        // A lost "s10-01" queues a darkening and then an inn, so this brightening, queued after
        // the dream, brings the picture back.
        AddBrighten();
        Set(80606);
        Set(705);
        return;
    }
    if (!Is0(80705) && Is0(80706) && InTown("프로테츠")) {
        OnInnRest();
        AddShowPicture(".\\Spr\\V02.pcx");
        PlaySet("프랭크달보다");
        PlaySet("프랭크공상");
        AddHidePicture();
        Set(80706);
        return;
    }
    // The flag is raised when the battle is queued, not when it is won, so the scene cannot queue
    // it twice. The screen stays dark into the battle; the victory at "s17-01" queues its own
    // brightening.
    if (Is1(706) && Is0(80801) && FameLevel() >= 13) {
        PlaySet("가라이어등장1");
        AddDarken();
        PlaySet("가라이어등장2");
        Set(80801);
        AddStoryBattle("s17-01", 917011, nullptr, 0, kStoryOrigin);
        return;
    }
    if (Is1(708) && Is0(81001)) {
        PlaySet("81901");
        Joins("가라이어");
        AddShowPicture(".\\Spr\\v06.pcx");
        PlaySet("81901-1");
        AddHidePicture();
        Set(81001);
        AddPlaceAtTown(Here());
        return;
    }
    if (Is0(80101)) SeekTheLord("여관주인");
}

void BEventMng::OnGuildEntered(WFMenuBox&) {
    CheckActive(kGuildPlace);
    Opening("길드장");
    if (Is0(80101)) SeekTheLord("길드장");  // and on
    // The contract is accepted directly, without the guild's list, so it must be neither running
    // nor already done. Setting 80302 also ends the pub's reminder.
    if (Is1(80301) && Is0(80302) && InTown("에드란") && !g_JobDB.IsCompleted(90501) && !g_JobDB.IsAccepted(90501)) {
        PlaySet("훈트발룬으로귀족호위");
        if (BJobDBItem* escort = g_JobDB.FindById(90501)) escort->Accept();
        AddMessageBox("훈트발룬으로의 귀족 호위의뢰를 맡았습니다.");
        Set(80302);
        return;
    }
    if (Is1(702) && Is0(80401) && !InTown("벨라스") && FameLevel() >= 6) {
        PlaySet("벨라스에무슨일이-벨라스제외");
        Set(80401);
        return;
    }
    // Fame is no longer asked once 80401 is set: level 6 is needed for the first telling, not for
    // the repeats.
    if (Is1(702) && Is1(80401) && Is0(80402) && !InTown("벨라스")) {
        PlaySet("벨라스에무슨일이-벨라스제외-2");
        return;
    }
    if (Is1(80402) && Is0(80405) && InTown("벨라스")) {
        // The first set plays on the first visit only, the second on each visit until 80405 is
        // set.
        if (Is0(80404)) PlaySet("길드에서내쫓다-벨라스");
        PlaySet("길드에서내쫓다-벨라스-2");
        Set(80404);
        return;
    }
    if (Is1(80602) && Is0(80603)) PlaySetAs("길드장", "브로만성성으로오래");  // and on
    // Comes last, so a visit that ended in a story step above leaves 20004 at 0 and the
    // explanation waits for a later one.
    OnceOnly(20004);
}

void BEventMng::OnItemShopEntered(WFMenuBox&) {
    CheckActive(kShopPlace);
    Opening("상점주인");
    OnceOnly(20007);
    if (Is0(80101)) SeekTheLord("상점주인");
}

void BEventMng::OnTempleEntered(WFMenuBox&) {
    CheckActive(kTemplePlace);
    Opening("사제");
    OnceOnly(20005);
    if (Is0(80101)) SeekTheLord("사제");
}

void BEventMng::OnCastleEntered(WFMenuBox&) {
    g_Music.PlayMusic(kCastleMusic);
    g_WorldGame.AdvanceHours(3);
    CheckActive(kCastlePlace);
    if (Is0(80101) && InTown("히엔성")) {
        // Raised whatever 901011 holds; from then on the keepers stop sending the company to look
        // for the lord.
        Set(80101);
        if (Is1(901011)) {
            PlaySet("히엔성성주의대사");
            AddMessageBox("3000 골드를 받았습니다.");
            PlaySet("히엔성성주의대사1");
            // Gold and sound come at once, while the message box and the move to the pub wait in
            // the queue. The last talk is requested after that move so that it follows the entry.
            g_Player.gold += 3000;
            g_Sounds[kRewardSound].Play(0, 0);
            AddEnterBuilding("히엔성", kPubCommand);
            PlaySet("첫배틀후술집");
            Set(701);
        }
        return;
    }
    if (Is1(80602) && Is0(80603) && InTown("브로만 성")) {
        PlaySet("볼타사기극");
        AddPlaceAtTown("브로만 성");
        // Ends the reminders that the pub and guild keepers give while 80602 is set.
        Set(80603);
        return;
    }
    // Asked again after CheckActive, because the settlement may have changed which contract is
    // active. Fame level 9 still gets the first refusal, 10 the second.
    if (!g_JobDB.FindActive()) g_TalkMng.PlayRandomAs("병사", FameLevel() < 10 ? "성에서거절1" : "성에서거절2", kStyle);
}

void BEventMng::OnShopGreeting(WFMenuBox& box) {
    // The list must be filled before this call, since an empty one selects the keeper's "nothing
    // here" lines.
    g_TalkMng.PlayRandomAs("상점주인", box.rows.empty() ? "없어-상점" : "상점진입", kStyle);
}

void BEventMng::OnHireMercenaryGreeting(WFMenuBox& box) {
    g_TalkMng.PlayRandomAs("길드장", box.rows.empty() ? "없어-길드" : "용병고용", kStyle);
}

void BEventMng::OnHireSoldierGreeting(WFMenuBox& box) {
    g_TalkMng.PlayRandomAs("길드장", box.rows.empty() ? "없어-길드" : "병사고용", kStyle);
}

void BEventMng::OnSkillUp(BMemberItem& member) {
    BPopupDlg dialog;
    dialog.ShowMessage(member.name + "의 Skill이 증가했습니다.", 0);
    // A flat gain with no upper limit here: three rises add 6 to each of the three values.
    member.ap += 2;
    member.dp += 2;
    member.dx += 2;
}

void BEventMng::FirstCommandMenuTalk() { OnceOnly(20002); }
