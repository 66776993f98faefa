// The guild's and the inn's screens as plain frames until their own screens replace them: each
// opens empty with OK and Cancel, and closing it brings the town back.
#include "world/WFTownMng.h"

void WFTownMng::OpenGuild(int list, int hire) {
    static const int kCodes[3][2] = {{kDismissMembers, kHireMembers}, {kDismissSoldiers, kHireSoldiers}, {kCommissions, kCommissions}};
    guild.Setup(kCodes[list][hire ? 1 : 0], 1, 2);
    guild.UpdatePageCount();
    panel = &guild;
}

void WFTownMng::OpenInn(int mode) {
    static const int kCodes[3] = {kSave, kLoad, kStay};
    inn.Setup(kCodes[mode], 1, 4);
    inn.UpdatePageCount();
    panel = &inn;
}
