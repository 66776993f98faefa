/*
 * Holds the item records in memory, converts them to and from a counted binary file and answers
 * lookups by position, id or name. ReadItem and WriteItem must list the fields in the same order,
 * because the file carries no field names. The database owns the items, so a pointer from a lookup
 * dies when its item is removed or a load succeeds.
 */
#include "data/BItemDB.h"

#include <algorithm>

#include "engine/ByteReader.h"
#include "engine/Cp949.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"

namespace {

// The writer stops after the last value, so the last record's reserved tail may be missing.
bool ReadItem(BByteReader& r, BItemObj& item, bool last) {
    std::string name;
    if (!r.String(name)) return false;
    item.Init(name, 0);
    // Reads in file order, which differs from the member order in the class, and stops at the
    // first value that is missing.
    const bool ok = r.I32(item.id) && r.I32(item.littlePicture) && r.I32(item.bigPicture) && r.I32(item.price) &&
                    r.I32(item.attack) && r.I32(item.defence) && r.I32(item.agility) && r.I32(item.hp) &&
                    r.I32(item.movement) && r.I32(item.magicDefence) && r.I32(item.trapDefence) &&
                    r.I32(item.longRange) && r.I32(item.countLimit) && r.I32(item.knowledge) &&
                    r.FixedString(item.englishName, BItemDB::kEnglishNameField);
    if (!ok) return false;
    // The field has 48 bytes but at most 47 are kept. A plain cut there could split a two-byte
    // CP949 character.
    item.englishName.resize(Cp949Prefix(item.englishName, BItemObj::kEnglishNameMax));
    return last ? r.Skip(std::min(r.left(), BItemDB::kRecordReserved)) : r.Skip(BItemDB::kRecordReserved);
}

void WriteItem(BByteWriter& w, const BItemObj& item, bool last) {
    w.String(item.name);
    for (int32_t v : {item.id, item.littlePicture, item.bigPicture, item.price, item.attack, item.defence,
                      item.agility, item.hp, item.movement, item.magicDefence, item.trapDefence, item.longRange,
                      item.countLimit, item.knowledge})
        w.I32(v);
    w.FixedString(item.englishName, BItemDB::kEnglishNameField);
    if (!last) w.Zeros(BItemDB::kRecordReserved);
}

}  // namespace

int BItemDB::Reset() {
    RemoveAll();
    return 1;
}

int BItemDB::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}

int BItemDB::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    int32_t count;
    if (!r.I32(count) || count < 0) return 0;
    std::vector<std::unique_ptr<BItemObj>> loaded;
    // A count of 0 needs no header padding, so four bytes make a valid empty file.
    if (count > 0 && !r.Seek(kHeaderSize)) return 0;
    // The list grows only as records parse, so a huge count in a short file fails at the first
    // incomplete record instead of reserving memory for it.
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_unique<BItemObj>();
        if (!ReadItem(r, *item, i == count - 1)) return 0;
        loaded.push_back(std::move(item));
    }
    // Replaced only after the last record has parsed, so each earlier return keeps the old items.
    items = std::move(loaded);
    return 1;
}

std::vector<uint8_t> BItemDB::SaveBytes() const {
    BByteWriter w;
    w.I32(static_cast<int32_t>(items.size()));
    // An empty database is the count alone, as the writer seeks over the header.
    if (!items.empty()) w.PadTo(kHeaderSize);
    for (size_t i = 0; i < items.size(); ++i) WriteItem(w, *items[i], i + 1 == items.size());
    // The move is explicit because a member of a local object would otherwise be copied on return.
    return std::move(w.data);
}

int BItemDB::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int BItemDB::Add(std::unique_ptr<BItemObj> item) {
    if (!item) return 0;
    items.push_back(std::move(item));
    return 1;
}

int BItemDB::RemoveAt(int index) {
    if (!GetAt(index)) return 0;
    items.erase(items.begin() + index);
    return 1;
}

BItemObj* BItemDB::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? items[static_cast<size_t>(index)].get() : nullptr;
}

// With duplicate ids the first one wins. The -1 for an unknown id passes through GetAt, which
// turns it into null for FindById.
int BItemDB::IndexOfId(int id) const {
    for (int i = 0; i < GetSize(); ++i)
        if (items[static_cast<size_t>(i)]->id == id) return i;
    return -1;
}

BItemObj* BItemDB::FindById(int id) const { return GetAt(IndexOfId(id)); }

BItemObj* BItemDB::FindByName(const std::string& text) const {
    for (const auto& item : items)
        if (item->name == text || item->englishName == text) return item.get();
    return nullptr;
}

int BItemDB::IsTargetedItem(int id) const { return (id == 17 || id == 18) && FindById(id) ? 1 : 0; }

BItemObj* BItemDB::RandomLoot(int /*team*/) const {
    if (items.empty()) return nullptr;
    for (int tries = 0; tries < 20; ++tries) {
        // A rejected number uses up a try. With 60 items 18 of the 60 values pass; with 36 or
        // fewer the goods cannot be drawn.
        const int r = GameRand() % GetSize();
        if (r == 0 || r == 1 || r == 3 || (r >= 36 && r <= 50)) {
            BItemObj* item = FindById(r + 1);
            if (item && item->IsAvailableNow()) return item;
        }
    }
    return FindById(1);
}
