/*
 * Holds the contracts in one ordered list and turns that list into the bytes of a .jdb file and
 * back. Load and Save move whole files and leave the format to LoadBytes and SaveBytes, which call
 * ReadContract and WriteContract for each record; that pair must name the same fields in the same
 * order. Lookups walk the list from the front, so board order decides between contracts that share
 * an id or are accepted together.
 */
#include "data/BJobDB.h"

#include <algorithm>
#include <cstring>

#include "engine/ByteReader.h"
#include "platform/Platform.h"

namespace {

// Stored strings end at their first zero byte.
bool ReadText(BByteReader& r, std::string& out) {
    if (!r.String(out)) return false;
    // A stored "AB", zero, "CD" shrinks from 5 bytes to 2; a string with no zero keeps its size,
    // as strnlen stops at that size.
    out.resize(strnlen(out.c_str(), out.size()));
    return true;
}

// The writer skips reserved areas without writing, so a reserved area read at the very end
// of a file may be missing; anything after it is still required.
void SkipReserved(BByteReader& r, size_t n) { r.Skip(std::min(n, r.left())); }

bool ReadLine(BByteReader& r, BEventItem& line) {
    if (!r.I32(line.type) || !ReadText(r, line.speaker) || !ReadText(r, line.text) || !r.I32(line.style))
        return false;
    // A talk line can be the last value of the file, so its reserved area may be missing here.
    // Between lines the area is present and is skipped whole.
    SkipReserved(r, BJobDB::kLineReserved);
    return true;
}

bool ReadContract(BByteReader& r, BJobDBItem& c) {
    std::string title;
    int32_t id;
    if (!ReadText(r, title) || !r.I32(id)) return false;
    // Init has to run before the other fields are read, because it resets them. It leaves the
    // dates and talk lists alone, which are read further down.
    c.Init(title, id);
    for (int32_t* v : {&c.accepted, &c.completed, &c.battleResult, &c.kind, &c.fameReward, &c.pay, &c.days})
        if (!r.I32(*v)) return false;
    for (int32_t& v : c.itemCounts)
        if (!r.I32(v)) return false;
    if (!r.I32(c.payInAdvance) || !r.I32(c.placeKind) || !ReadText(r, c.destination) || !r.I32(c.fameToAppear) ||
        !r.I32(c.appearFlag) || !ReadText(r, c.origin) || !r.I32(c.autoBattle) || !r.I32(c.victoryKind) ||
        !ReadText(r, c.battleFile) || !ReadText(r, c.targetPlace) || !r.I32(c.battleEventId) || !r.I32(c.team) ||
        !ReadText(r, c.teamFile) || !r.I32(c.turnLimit) || !r.I32(c.wagons) || !c.posted.Read(r) ||
        !c.deadline.Read(r) || !r.Skip(BJobDB::kRecordReserved))
        return false;
    for (auto& list : c.talk) {
        int32_t count;
        // Nothing is reserved from the count: a line joins the list only after it was read, so a
        // huge count ends at the end of the data instead of claiming memory.
        if (!r.I32(count) || count < 0) return false;
        for (int32_t i = 0; i < count; ++i) {
            BEventItem line;
            if (!ReadLine(r, line)) return false;
            list.push_back(std::move(line));
        }
    }
    return true;
}

void WriteContract(BByteWriter& w, const BJobDBItem& c) {
    w.String(c.title);
    for (int32_t v : {c.id, c.accepted, c.completed, c.battleResult, c.kind, c.fameReward, c.pay, c.days}) w.I32(v);
    for (int32_t v : c.itemCounts) w.I32(v);
    w.I32(c.payInAdvance);
    w.I32(c.placeKind);
    w.String(c.destination);
    w.I32(c.fameToAppear);
    w.I32(c.appearFlag);
    w.String(c.origin);
    w.I32(c.autoBattle);
    w.I32(c.victoryKind);
    w.String(c.battleFile);
    w.String(c.targetPlace);
    w.I32(c.battleEventId);
    w.I32(c.team);
    w.String(c.teamFile);
    w.I32(c.turnLimit);
    w.I32(c.wagons);
    c.posted.Write(w);
    c.deadline.Write(w);
    // The five talk counts still follow this area, so it is written in full and ReadContract
    // insists on all 224 bytes.
    w.Zeros(BJobDB::kRecordReserved);
    for (const auto& list : c.talk) {
        w.I32(static_cast<int32_t>(list.size()));
        for (const BEventItem& line : list) {
            w.I32(line.type);
            w.String(line.speaker);
            w.String(line.text);
            w.I32(line.style);
            w.Zeros(BJobDB::kLineReserved);
        }
    }
}

}  // namespace

BJobDB::BJobDB() { LoadIni(".\\Data\\Job.ini"); }

// ---------------------------------------------------------------- the board

BJobDBItem* BJobDB::Add(std::unique_ptr<BJobDBItem> contract) {
    if (!contract) return nullptr;
    // The list holds pointers, so growing it moves no contract. The id is not compared with those
    // already on the board.
    contracts.push_back(std::move(contract));
    return contracts.back().get();
}

// Destroys the contract, so pointers to it from Add or a search end here. Only the first of
// several with the same id goes, and an unknown id changes nothing.
void BJobDB::RemoveById(int id) {
    const auto it = std::find_if(contracts.begin(), contracts.end(), [id](const auto& c) { return c->id == id; });
    if (it != contracts.end()) contracts.erase(it);
}

BJobDBItem* BJobDB::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? contracts[static_cast<size_t>(index)].get() : nullptr;
}

BJobDBItem* BJobDB::FindById(int id) const {
    for (const auto& c : contracts)
        if (c->id == id) return c.get();
    return nullptr;
}

// Returns the stored value itself; 0 stands both for an open contract and for an id that is not on
// the board.
int BJobDB::IsCompleted(int id) const {
    const BJobDBItem* c = FindById(id);
    return c ? c->completed : 0;
}

int BJobDB::IsAccepted(int id) const {
    const BJobDBItem* c = FindById(id);
    return c ? c->accepted : 0;
}

BJobDBItem* BJobDB::FindActive() const {
    for (const auto& c : contracts)
        if (c->accepted) return c.get();
    return nullptr;
}

// Clears only the state fields of the first accepted contract; its deadline, reward and talk lines
// stay.
void BJobDB::AbandonActive() {
    if (BJobDBItem* c = FindActive()) c->accepted = c->completed = c->battleResult = 0;
}

// ---------------------------------------------------------------- the .jdb file

int BJobDB::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    int32_t count;
    if (!r.I32(count)) return 0;
    // An empty board is saved as its four-byte count alone, so even the header's reserved area may
    // be missing.
    SkipReserved(r, kHeaderReserved);
    std::vector<std::unique_ptr<BJobDBItem>> read;
    // Every record takes bytes, so a count beyond the file fails at its first missing record.
    for (int32_t i = 0; i < count; ++i) {
        auto c = std::make_unique<BJobDBItem>();
        if (!ReadContract(r, *c)) return 0;
        read.push_back(std::move(c));
    }
    // The board is replaced only after every record was read. From here on, pointers to the former
    // contracts are invalid.
    contracts = std::move(read);
    return 1;
}

// Writes every reserved area, then cuts the one that would end the file: an empty board shrinks
// from 132 bytes to 4, and a last contract with a failure line loses the final 256. When that
// fifth list is empty, the file ends with its zero count and nothing is cut.
std::vector<uint8_t> BJobDB::SaveBytes() const {
    BByteWriter w;
    w.I32(static_cast<int32_t>(contracts.size()));
    w.Zeros(kHeaderReserved);
    for (const auto& c : contracts) WriteContract(w, *c);
    // The reserved area after the last value is skipped, not written.
    if (contracts.empty())
        w.data.resize(4);
    else if (const auto& last = contracts.back()->talk[BJobDBItem::kTalkLists - 1]; !last.empty())
        w.data.resize(w.size() - kLineReserved);
    return std::move(w.data);
}

int BJobDB::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}

int BJobDB::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}
