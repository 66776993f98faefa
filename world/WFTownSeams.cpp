// The guild's list, and the inn's screen as a plain frame until its own screen replaces it: it
// opens empty with OK and Cancel, and closing it brings the town back.
#include "world/WFTownMng.h"

void WFTownMng::OpenGuild(int list, int hire) {
    guild.Open(list, hire);
    panel = &guild;
}

void WFTownMng::OpenInn(int mode) {
    static const int kCodes[3] = {kSave, kLoad, kStay};
    inn.Setup(kCodes[mode], 1, 4);
    inn.UpdatePageCount();
    panel = &inn;
}
