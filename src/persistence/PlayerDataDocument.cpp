/*
 * Turns the player record into JSON text and back. Write builds a tree from the parts its helpers
 * return and dumps it once. Read checks the text, parses it and walks down the tree, giving each
 * nested object or list element its own JsonFieldReader with a longer path, so that a warning
 * names the exact place. Both directions share the key constants below. Once the text is known to
 * hold a JSON object, damage costs single fields or list entries, not the whole document.
 */
#include "persistence/PlayerDataDocument.h"

#include "engine/log/Log.h"
#include "persistence/DocumentLimits.h"

namespace {

using Json = PlayerDataDocument::Json;
using Status = JsonFieldReader::Status;

// The key strings of the saved format, exactly as earlier versions wrote them.
constexpr std::string_view kPlayerInventory = "playerInventory";
// Angle brackets and suffix belong to the key. A key changed by one character reads as missing,
// which is not logged, so the field would silently keep its new-record value.
constexpr std::string_view kPlayerPropertiesValues = "<PlayerPropertiesValues>k__BackingField";
constexpr std::string_view kPlayerWorld = "<PlayerWorld>k__BackingField";
constexpr std::string_view kIsMusicOn = "isMusicOn";
constexpr std::string_view kIsSoundOn = "isSoundOn";
constexpr std::string_view kIsVibrationOn = "isVibrationOn";
constexpr std::string_view kIsRateUs = "isRateUs";
constexpr std::string_view kDateLastRateTry = "dateLastRateTry";
constexpr std::string_view kRateTries = "rateTries";
constexpr std::string_view kCanTryRAteUs = "canTryRAteUs";
constexpr std::string_view kIsGDPRUsed = "<IsGDPRUsed>k__BackingField";
constexpr std::string_view kTimeLastSession = "timeLastSession";
constexpr std::string_view kValue = "value";
constexpr std::string_view kInventoryItems = "inventoryItems";
constexpr std::string_view kResourceType = "<ResourceType>k__BackingField";
constexpr std::string_view kCount = "<Count>k__BackingField";
constexpr std::string_view kTotal = "<Total>k__BackingField";
constexpr std::string_view kPlayerPropertyValues = "playerPropertyValues";
constexpr std::string_view kPlayerPropertyType = "<PlayerPropertyType>k__BackingField";
constexpr std::string_view kLevel = "<Level>k__BackingField";
constexpr std::string_view kIsUsedTeleportToWitches = "<IsUsedTeleportToWitches>k__BackingField";
constexpr std::string_view kPlayerLevel = "<PlayerLevel>k__BackingField";
constexpr std::string_view kPlayerCages = "playerCages";
constexpr std::string_view kPlayerZones = "playerZones";
constexpr std::string_view kPlayerFires = "playerFires";
constexpr std::string_view kWorldType = "<WorldType>k__BackingField";
constexpr std::string_view kWorldLevel = "<WorldLevel>k__BackingField";
constexpr std::string_view kRemainingWitches = "<RemainingWitches>k__BackingField";
constexpr std::string_view kCageID = "<CageID>k__BackingField";
constexpr std::string_view kCagePrisoners = "<CagePrisoners>k__BackingField";
constexpr std::string_view kTotalLoaded = "<TotalLoaded>k__BackingField";
constexpr std::string_view kZoneID = "<ZoneID>k__BackingField";
constexpr std::string_view kZoneType = "<ZoneType>k__BackingField";
constexpr std::string_view kPurchased = "<Purchased>k__BackingField";
constexpr std::string_view kCollected = "<Collected>k__BackingField";
constexpr std::string_view kID = "<ID>k__BackingField";
constexpr std::string_view kTotalPlaced = "<TotalPlaced>k__BackingField";
constexpr std::string_view kIsPlaced = "<IsPlaced>k__BackingField";
constexpr std::string_view kWitchType = "<WitchType>k__BackingField";

// What an unreadable identity (the kind an entry is about) leads to: a guess would merge it into
// another kind's entry, so the entry is left out.
constexpr std::string_view kEntrySkipped = "the entry is skipped";

// Sane ranges of the saved counts and levels. Far beyond anything play reaches, yet low enough that
// adding to them never overflows; a value outside comes from damage and is clamped.
constexpr int kMaxCount = 1'000'000'000;
constexpr int kMaxLevel = 1'000'000;
// The balance never asks for more than a few dozen witches in one location.
constexpr int kMaxRemainingWitches = 100;

// The highest values ReadEnum accepts. An enumerator added after one of these needs the constant
// moved too, or saves that hold it are rejected on loading.
constexpr ResourceType kLastResourceType = ResourceType::Torch;
constexpr WorldType kLastWorldType = WorldType::Tutorial;
constexpr ZoneType kLastZoneType = ZoneType::Fire;

// Enumerations are saved by number, so reordering their enumerators would change the meaning of
// existing saves.
int ToInt(auto value) {
    return static_cast<int>(value);
}

}  // namespace

std::string PlayerDataDocument::Write(const PlayerData& data) {
    // The ordered JSON type keeps keys as inserted, so the order of these statements is the order
    // in the document. Read looks keys up by name and does not depend on it.
    Json root = Json::object();
    root[kPlayerInventory] = WriteInventory(data.PlayerInventory);
    root[kPlayerPropertiesValues] = WriteProperties(data.PlayerPropertiesValues);
    root[kPlayerWorld] = WriteWorld(data.PlayerWorld);
    root[kIsMusicOn] = data.IsMusicOn;
    root[kIsSoundOn] = data.IsSoundOn;
    root[kIsVibrationOn] = data.IsVibrationOn;
    root[kIsRateUs] = data.IsRateUs;
    root[kDateLastRateTry] = WriteDate(data.DateLastRateTry);
    root[kRateTries] = data.RateTries;
    root[kCanTryRAteUs] = data.CanTryRAteUs;
    root[kIsGDPRUsed] = data.IsGDPRUsed;
    root[kTimeLastSession] = WriteDate(data.TimeLastSession);
    return root.dump();
}

Json PlayerDataDocument::WriteInventory(const PlayerInventory& inventory) {
    // Made an array explicitly: a default Json is null, so an empty inventory would be saved as
    // null, which ReadList refuses as not an array.
    Json items = Json::array();
    for (const InventoryItem& item : inventory.inventoryItems) {
        Json entry = Json::object();
        entry[kResourceType] = ToInt(item.ResourceType);
        entry[kCount] = item.Count;
        entry[kTotal] = item.Total;
        items.push_back(std::move(entry));
    }
    Json object = Json::object();
    object[kInventoryItems] = std::move(items);
    return object;
}

Json PlayerDataDocument::WriteProperties(const PlayerPropertiesValues& properties) {
    Json values = Json::array();
    for (const PlayerPropertyValue& value : properties.playerPropertyValues) {
        Json entry = Json::object();
        entry[kPlayerPropertyType] = ToInt(value.PlayerPropertyType);
        entry[kLevel] = value.Level;
        values.push_back(std::move(entry));
    }
    Json object = Json::object();
    object[kPlayerPropertyValues] = std::move(values);
    return object;
}

Json PlayerDataDocument::WriteWorld(const PlayerWorld& world) {
    Json level = Json::object();
    level[kWorldType] = ToInt(world.PlayerLevel.WorldType);
    level[kWorldLevel] = world.PlayerLevel.WorldLevel;
    level[kRemainingWitches] = world.PlayerLevel.RemainingWitches;

    Json cages = Json::array();
    for (const PlayerCage& cage : world.playerCages) {
        Json prisoners = Json::array();
        for (const CagePrisoners& kind : cage.CagePrisoners) {
            Json entry = Json::object();
            entry[kResourceType] = ToInt(kind.ResourceType);
            entry[kCount] = kind.Count;
            prisoners.push_back(std::move(entry));
        }
        Json entry = Json::object();
        entry[kCageID] = cage.CageID;
        entry[kCagePrisoners] = std::move(prisoners);
        entry[kTotalLoaded] = cage.TotalLoaded;
        cages.push_back(std::move(entry));
    }

    Json zones = Json::array();
    for (const PlayerZone& zone : world.playerZones) {
        Json entry = Json::object();
        entry[kZoneID] = zone.ZoneID;
        entry[kZoneType] = ToInt(zone.ZoneType);
        entry[kPurchased] = zone.Purchased;
        entry[kCollected] = zone.Collected;
        zones.push_back(std::move(entry));
    }

    Json fires = Json::array();
    for (const PlayerFire& fire : world.playerFires) {
        Json entry = Json::object();
        entry[kID] = fire.ID;
        entry[kLevel] = fire.Level;
        entry[kTotalPlaced] = fire.TotalPlaced;
        entry[kIsPlaced] = fire.IsPlaced;
        entry[kWitchType] = ToInt(fire.WitchType);
        fires.push_back(std::move(entry));
    }

    // The parts are finished before this point, so they can be moved in without copying whole
    // subtrees; the locals must not be used afterwards.
    Json object = Json::object();
    object[kIsUsedTeleportToWitches] = world.IsUsedTeleportToWitches;
    object[kPlayerLevel] = std::move(level);
    object[kPlayerCages] = std::move(cages);
    object[kPlayerZones] = std::move(zones);
    object[kPlayerFires] = std::move(fires);
    return object;
}

Json PlayerDataDocument::WriteDate(const JsonDateTime& date) {
    // A date is an object around one number, so an unset date is saved as {"value":0}.
    Json object = Json::object();
    object[kValue] = date.value;
    return object;
}

bool PlayerDataDocument::Read(std::string_view text, PlayerData& data) {
    std::string why;
    return Read(text, data, why);
}

bool PlayerDataDocument::Read(std::string_view text, PlayerData& data, std::string& why) {
    // Runs before the parser, so text beyond the limits is never parsed. An empty answer means
    // that it passed.
    why = DocumentLimits::Check(text);
    if (!why.empty()) return false;
    // With exceptions off, a syntax error yields a discarded value, which is no object either, so
    // one test catches both cases: "{" is reported as invalid JSON, "[1]" as not an object.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
        why = root.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
        return false;
    }

    // This reader and those made from it refer into root, so none may be kept beyond this call.
    // Their results are ignored below because a field that is not read already holds its
    // new-record value.
    const JsonFieldReader reader(root, "");
    ReadInventory(reader, kPlayerInventory, data.PlayerInventory);
    ReadProperties(reader, kPlayerPropertiesValues, data.PlayerPropertiesValues);
    ReadWorld(reader, kPlayerWorld, data.PlayerWorld);
    reader.Read(kIsMusicOn, data.IsMusicOn);
    reader.Read(kIsSoundOn, data.IsSoundOn);
    reader.Read(kIsVibrationOn, data.IsVibrationOn);
    reader.Read(kIsRateUs, data.IsRateUs);
    ReadDate(reader, kDateLastRateTry, data.DateLastRateTry);
    reader.Read(kRateTries, data.RateTries);
    reader.Read(kCanTryRAteUs, data.CanTryRAteUs);
    reader.Read(kIsGDPRUsed, data.IsGDPRUsed);
    ReadDate(reader, kTimeLastSession, data.TimeLastSession);
    return true;
}

template <class List, class ReadEntry>
void PlayerDataDocument::ReadList(const JsonFieldReader& parent, std::string_view key, List& list,
                                  ReadEntry readEntry) {
    // A missing or mistyped array leaves the list as it was, while an empty one empties it.
    // Skipped elements leave no gap, so positions can shift: when element 1 of three is dropped,
    // element 2 of the document lands at index 1 of the list.
    const Json* array = parent.Array(key);
    if (array == nullptr) return;
    list.clear();
    for (std::size_t i = 0; i < array->size(); ++i) {
        const Json& element = (*array)[i];
        const std::string path = parent.PathOf(key, i);
        if (!element.is_object()) {
            // Logged directly because Reject builds its path from a key, and an array element has
            // only an index.
            engine::Log::Warning("Player save: " + path + " is not an object; the entry is skipped");
            continue;
        }
        // A fresh entry for each element, so that a key missing from one cannot take over the
        // value of the element before it.
        typename List::value_type entry{};
        if (readEntry(JsonFieldReader(element, path), entry)) list.push_back(std::move(entry));
    }
}

void PlayerDataDocument::ReadInventory(const JsonFieldReader& parent, std::string_view key,
                                       PlayerInventory& inventory) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    ReadList(JsonFieldReader(*object, parent.PathOf(key)), kInventoryItems, inventory.inventoryItems,
             [](const JsonFieldReader& reader, InventoryItem& item) {
                 // Only a rejected type drops the entry, before its numbers are looked at. A
                 // missing key is not a rejection: the item then keeps its default type, Coin.
                 if (reader.ReadEnum(kResourceType, item.ResourceType, kLastResourceType, kEntrySkipped) ==
                     Status::Rejected) {
                     return false;
                 }
                 // A count clamped to 1000000000 still leaves more than 1.1 billion before an int
                 // overflows.
                 reader.ReadInRange(kCount, item.Count, 0, kMaxCount);
                 reader.ReadInRange(kTotal, item.Total, 0, kMaxCount);
                 return true;
             });
}

void PlayerDataDocument::ReadProperties(const JsonFieldReader& parent, std::string_view key,
                                        PlayerPropertiesValues& properties) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    ReadList(JsonFieldReader(*object, parent.PathOf(key)), kPlayerPropertyValues,
             properties.playerPropertyValues, [](const JsonFieldReader& reader, PlayerPropertyValue& value) {
                 if (reader.ReadEnum(kPlayerPropertyType, value.PlayerPropertyType,
                                     PlayerPropertiesValues::kLastType, kEntrySkipped) == Status::Rejected) {
                     return false;
                 }
                 reader.ReadInRange(kLevel, value.Level, 1, kMaxLevel);
                 return true;
             });
    // Must follow ReadList, which replaces the full set made by the constructor with just what the
    // save holds. If the save lists a single type, the others come back here at level 1; without
    // this, GetPropertyLevel would log an error for each lookup of them.
    properties.AddMissingTypes();
}

void PlayerDataDocument::ReadWorld(const JsonFieldReader& parent, std::string_view key, PlayerWorld& world) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    const JsonFieldReader reader(*object, parent.PathOf(key));
    reader.Read(kIsUsedTeleportToWitches, world.IsUsedTeleportToWitches);
    ReadLevel(reader, kPlayerLevel, world.PlayerLevel);
    ReadList(reader, kPlayerCages, world.playerCages, &PlayerDataDocument::ReadCage);
    ReadList(reader, kPlayerZones, world.playerZones, [](const JsonFieldReader& r, PlayerZone& zone) {
        // An unreadable ZoneID does not drop the zone; only a rejected ZoneType does.
        r.Read(kZoneID, zone.ZoneID);
        if (r.ReadEnum(kZoneType, zone.ZoneType, kLastZoneType, kEntrySkipped) == Status::Rejected)
            return false;
        r.Read(kPurchased, zone.Purchased);
        r.ReadInRange(kCollected, zone.Collected, 0, kMaxCount);
        return true;
    });
    ReadList(reader, kPlayerFires, world.playerFires, [](const JsonFieldReader& r, PlayerFire& fire) {
        r.Read(kID, fire.ID);
        r.ReadInRange(kLevel, fire.Level, 1, kMaxLevel);
        r.ReadInRange(kTotalPlaced, fire.TotalPlaced, 0, kMaxCount);
        r.Read(kIsPlaced, fire.IsPlaced);
        // The witch type describes the fire and does not identify it, so the result is ignored: a
        // rejected value leaves Coin and the fire is kept with its level and totals.
        r.ReadEnum(kWitchType, fire.WitchType, kLastResourceType);
        return true;
    });
}

void PlayerDataDocument::ReadLevel(const JsonFieldReader& parent, std::string_view key, PlayerLevel& level) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    const JsonFieldReader reader(*object, parent.PathOf(key));
    // The three fields are read independently, so a rejected WorldType keeps its old value while
    // the level and the witch count still load.
    reader.ReadEnum(kWorldType, level.WorldType, kLastWorldType);
    reader.ReadInRange(kWorldLevel, level.WorldLevel, 1, kMaxLevel);
    reader.ReadInRange(kRemainingWitches, level.RemainingWitches, 0, kMaxRemainingWitches);
}

bool PlayerDataDocument::ReadCage(const JsonFieldReader& reader, PlayerCage& cage) {
    reader.Read(kCageID, cage.CageID);
    // A list within a list: the reader's path already holds the cage's index, so a warning about a
    // prisoner entry names both positions. A bad entry costs that kind alone; the cage itself is
    // always kept.
    ReadList(reader, kCagePrisoners, cage.CagePrisoners, [](const JsonFieldReader& r, CagePrisoners& kind) {
        if (r.ReadEnum(kResourceType, kind.ResourceType, kLastResourceType, kEntrySkipped) ==
            Status::Rejected) {
            return false;
        }
        r.ReadInRange(kCount, kind.Count, 0, kMaxCount);
        return true;
    });
    // Saved and read on its own because the prisoner counts cannot give it back: they leave out
    // those already removed.
    reader.ReadInRange(kTotalLoaded, cage.TotalLoaded, 0, kMaxCount);
    return true;
}

void PlayerDataDocument::ReadDate(const JsonFieldReader& parent, std::string_view key, JsonDateTime& date) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    // The temporary reader lives until the end of this statement, long enough for the read. Any
    // 64-bit integer is accepted, with no range check.
    JsonFieldReader(*object, parent.PathOf(key)).Read(kValue, date.value);
}
