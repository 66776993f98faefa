/*
 * Owns the roster and converts it to and from the .mdb format, besides writing a readable listing
 * and preparing a new game. Loading builds a second roster through Add, which filters the names,
 * and swaps it in only when all records were read. ReadMember and WriteMember mirror each other
 * field by field, so a change to one needs the same change in the other. Members live behind
 * pointers, so adding one leaves the addresses of the others valid, while a successful load
 * replaces them all.
 */
#include "data/BMemberList.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "data/JobNames.h"
#include "data/RuleTables.h"
#include "engine/ByteReader.h"
#include "engine/Cp949.h"
#include "engine/DataReport.h"
#include "platform/Platform.h"

namespace {

const char* const kStartingHeroes[] = {"레이반", "세르지오", "아네스", "프랭크"};

// Reads in list order, which must be the order in the file, and stops at the first value that is
// missing.
bool ReadInts(BByteReader& r, std::initializer_list<int32_t*> fields) {
    for (int32_t* v : fields)
        if (!r.I32(*v)) return false;
    return true;
}

template <size_t N>
bool ReadInts(BByteReader& r, int32_t (&v)[N]) {
    for (int32_t& x : v)
        if (!r.I32(x)) return false;
    return true;
}

// The writer stops after the last value, so the last record's reserved tail may be missing.
bool ReadMember(BByteReader& r, BMemberItem& m, bool last) {
    // The chain stops at the first failed read and leaves the member half filled; LoadBytes then
    // throws the whole result away.
    const bool ok =
        r.String(m.name) &&
        ReadInts(r, {&m.job, &m.ap, &m.dp, &m.dx, &m.intel, &m.loyalty, &m.hireCost, &m.face, &m.fameToAppear,
                     &m.fameToHire}) &&
        r.Bytes(m.leadFlags, sizeof m.leadFlags) &&
        ReadInts(r, {&m.level, &m.exp, &m.valueA, &m.valueB, &m.hired, &m.extra}) && ReadInts(r, m.items) &&
        ReadInts(r, m.formation) && r.String(m.remark) && r.I32(m.training) && m.trainingStart.Read(r) &&
        r.I32(m.townIndex) && r.FixedString(m.secondName, BMemberList::kSecondNameField);
    if (!ok) return false;
    // Keeps at most 63 bytes of the 64-byte field.
    m.secondName.resize(Cp949Prefix(m.secondName, BMemberItem::kSecondNameMax));
    const size_t reserved = BMemberList::kRecordReserved;
    // Records before the last need all 40 bytes, otherwise the next one would start at the wrong
    // place.
    return last ? r.Skip(std::min(r.left(), reserved)) : r.Skip(reserved);
}

void WriteMember(BByteWriter& w, const BMemberItem& m, bool last) {
    w.String(m.name);
    for (int32_t v : {m.job, m.ap, m.dp, m.dx, m.intel, m.loyalty, m.hireCost, m.face, m.fameToAppear, m.fameToHire})
        w.I32(v);
    w.Bytes(m.leadFlags, sizeof m.leadFlags);
    // Flags other than 1 are written as 0 here as well as in Save, because SaveBytes can be called
    // alone and may not change the members.
    for (int32_t v : {m.level, m.exp, m.valueA, m.valueB, m.hired == 1 ? 1 : 0, m.extra == 1 ? 1 : 0}) w.I32(v);
    for (int32_t v : m.items) w.I32(v);
    for (int32_t v : m.formation) w.I32(v);
    w.String(m.remark);
    w.I32(m.training);
    m.trainingStart.Write(w);
    w.I32(m.townIndex);
    w.FixedString(m.secondName, BMemberList::kSecondNameField);
    if (!last) w.Zeros(BMemberList::kRecordReserved);
}

template <typename... Args>
void Append(std::string& out, const char* format, Args... args) {
    // The first call only measures. For a two-character result the string grows by 3, as snprintf
    // also writes a closing zero, and the last resize drops that byte again. The arguments must
    // fit the format, so strings are passed as c_str().
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, format, args...);
    out.resize(at + static_cast<size_t>(n));
}

}  // namespace

int BMemberList::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}

int BMemberList::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    int32_t count;
    if (!r.I32(count) || count < 0) return 0;
    // An empty roster may be just the four-byte count, so the jump to byte 128 is made only when
    // records follow.
    if (count > 0 && !r.Seek(kHeaderSize)) return 0;
    BMemberList loaded;
    for (int32_t i = 0; i < count; ++i) {
        BMemberItem m;
        // The last record is told by its position in the file, not by the size of the new roster,
        // which is smaller when Add has dropped records.
        if (!ReadMember(r, m, i == count - 1)) return 0;
        // Face 1 is kept for one name; anyone else who has it gets face 7.
        if (m.face == 1 && m.name != "프랭크") m.face = 7;
        loaded.Add(m);
    }
    BMemberItem fixed;
    // Contains also looks at second names, so a member with this second name keeps the figure from
    // being added.
    if (!loaded.Contains("마부")) {
        fixed.Set("마부", 0, 70, 70, 70, 70, 0, 0, 38);
        loaded.Add(fixed);
    }
    if (!loaded.Contains("호위인물")) {
        fixed.Set("호위인물", 0, 70, 70, 70, 70, 0, 0, 104);
        loaded.Add(fixed);
    }
    // Only the members are taken over; this object's scanner stays as it was. Any earlier return
    // leaves the old roster in place.
    members = std::move(loaded.members);
    return 1;
}

std::vector<uint8_t> BMemberList::SaveBytes() const {
    BByteWriter w;
    w.I32(static_cast<int32_t>(members.size()));
    // An empty roster is the count alone, as the writer seeks over the header.
    if (!members.empty()) w.PadTo(kHeaderSize);
    // The last record goes without its reserved tail, which ReadMember allows for that record
    // alone.
    for (size_t i = 0; i < members.size(); ++i) WriteMember(w, *members[i], i + 1 == members.size());
    return std::move(w.data);
}

int BMemberList::Save(const std::string& path) {
    for (const auto& m : members) {
        if (m->hired != 1) m->hired = 0;
        if (m->extra != 1) m->extra = 0;
    }
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int BMemberList::DumpText(const std::string& path) const {
    std::string out;
    Append(out, "파일 명: %s\r\n", path.c_str());
    const std::time_t now = static_cast<std::time_t>(plat::WallSeconds());
    std::tm local{};
    char stamp[64] = {};
    // If the local time can't be worked out, the stamp stays empty and the listing is still
    // written.
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y/%m/%d - %H:%M", &local);
    Append(out, "%s\r\n", stamp);
    Append(out, "총 용병 수: %d\r\n\r\n", GetSize());
    for (int i = 0; i < GetSize(); ++i) {
        const BMemberItem& m = *members[static_cast<size_t>(i)];
        // Members without a real remark get a shorter entry that omits loyalty, pay and the fame
        // values.
        if (!m.remark.empty() && m.remark != "No Data.") {
            Append(out,
                   "%03d -%-30s %-30s %s AP %d DP %d DX %d INT %d FAITH %d ReqPay %d AppFame %d ReqFame %d 얼굴 %d\r\n"
                   "비고- %s\r\n",
                   i, m.name.c_str(), m.secondName.c_str(), JobName(m.job), m.ap, m.dp, m.dx, m.intel, m.loyalty,
                   m.hireCost, m.fameToAppear, m.fameToHire, m.face, m.remark.c_str());
        } else {
            Append(out, "%03d -%-30s %-30s %s AP %d DP %d DX %d INT %d 얼굴 %d\r\n\r\n", i, m.name.c_str(),
                   m.secondName.c_str(), JobName(m.job), m.ap, m.dp, m.dx, m.intel, m.face);
        }
    }
    return plat::WriteFileAtomic(path, out.data(), out.size()) ? 1 : 0;
}

void BMemberList::ResetForNewGame() {
    CheckDataFile(Load(".\\Data\\Member.mdb"), ".\\Data\\Member.mdb");
    for (const auto& m : members) {
        // Runs after the load, so hired marks stored in the file are cleared before the four
        // heroes get theirs. Abilities, faces and extra keep the file's values.
        m->level = m->exp = m->hired = m->training = m->townIndex = 0;
        m->trainingStart.Clear();
        std::fill(std::begin(m->items), std::end(m->items), 0);
        std::fill(std::begin(m->formation), std::end(m->formation), -1);
    }
    // A data set without one of the heroes simply starts without him.
    for (const char* hero : kStartingHeroes)
        if (BMemberItem* m = Find(hero)) m->hired = 1;
}

int BMemberList::LoadRules(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadRuleText(scanner, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int BMemberList::Add(const BMemberItem& member) {
    // The new name is compared with first and second names alike, and the earlier member wins. The
    // empty test must stand on its own, since IndexOf finds an empty text in a member without a
    // second name.
    if (member.name.empty() || Contains(member.name)) return 0;
    members.push_back(std::make_unique<BMemberItem>(member));
    return 1;
}

int BMemberList::RemoveAt(int index) {
    if (!GetAt(index)) return 0;
    // Destroys the member and moves all later ones down by one index.
    members.erase(members.begin() + index);
    return 1;
}

int BMemberList::SetAt(int index, const BMemberItem& member) {
    BMemberItem* m = GetAt(index);
    if (!m) return 0;
    // Copies into the existing object, so pointers to it stay valid. Unlike Add, it does not
    // compare the name with the other members.
    m->CopyFrom(member);
    return 1;
}

int BMemberList::IndexOf(const std::string& text) const {
    for (int i = 0; i < GetSize(); ++i) {
        const BMemberItem& m = *members[static_cast<size_t>(i)];
        if (m.name == text || m.secondName == text) return i;
    }
    return -1;
}

// The -1 that IndexOf gives for an unknown name ends up here as null, which Find depends on.
BMemberItem* BMemberList::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? members[static_cast<size_t>(index)].get() : nullptr;
}

int BMemberList::CountHired() const {
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](const auto& m) { return m->hired == 1; }));
}

int BMemberList::IsHired(const std::string& memberName) const {
    const BMemberItem* m = Find(memberName);
    return m ? m->hired : 0;
}
