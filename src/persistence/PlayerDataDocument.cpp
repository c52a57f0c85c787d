/*
 * Turns the player record into compact JSON text and back. Writing appends straight to a string
 * through a small emitter that places the commas. Reading parses the text into a tree, refuses
 * what cannot be a player record before it touches the caller's data, then goes down object by
 * object; a part that is missing leaves the caller's values in place. Both directions use the same
 * key constants, so a field added to the writer needs its counterpart in the reader. What the
 * reader had to drop or repair is gathered in notes, which the caller can weigh before trusting
 * the result.
 */
#include "persistence/PlayerDataDocument.h"

#include <charconv>

#include "engine/log/Log.h"
#include "persistence/DocumentLimits.h"

namespace {

using Json = PlayerDataDocument::Json;
using Status = JsonFieldReader::Status;

// The key strings of the saved format, exactly as earlier versions wrote them.
constexpr std::string_view kPlayerInventory = "playerInventory";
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
// Shared by inventory items and cage prisoners, as kCount is; kLevel likewise serves both
// properties and fires. Changing one of these strings changes every object that uses it.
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

// Upper bounds handed to ReadEnum. They have to name the last enumerator: a kind added after Torch
// would still be written, but would lie beyond the bound when the save is read back.
constexpr ResourceType kLastResourceType = ResourceType::Torch;
constexpr WorldType kLastWorldType = WorldType::Tutorial;
constexpr ZoneType kLastZoneType = ZoneType::Fire;

// Enumerations are saved as their numbers, so renumbering or reordering enumerators would give the
// kinds in existing saves another meaning.
int ToInt(auto value) {
    return static_cast<int>(value);
}

}  // namespace

namespace {

// Builds the compact text directly, in the form the JSON library writes (no spaces, keys as they
// are): a save runs between play frames and a tree of JSON values for a late-game record costs
// ten times more than the text itself.
class DocumentText {
public:
    // Holds a reference, so the string must outlive the writer. Text is appended to whatever the
    // string already contains.
    explicit DocumentText(std::string& out) : text(out) {}

    void Open() {
        Put('{');
        first = true;
    }
    // No comma goes before a closing bracket, hence no Separate here. The closed object now counts
    // as a value of its parent, so first turns false and the next sibling gets its comma.
    void Close() {
        text += '}';
        first = false;
    }
    void OpenList() {
        Put('[');
        first = true;
    }
    void CloseList() {
        text += ']';
        first = false;
    }
    // A key followed by its object or list, opened next.
    void Key(std::string_view key) {
        // The key is copied without escaping, which holds because the keys are constants of this
        // file with no quote or backslash in them. The saved values are numbers and booleans, so
        // no text needs escaping anywhere.
        Separate();
        text += '"';
        text += key;
        text += "\":";
        first = true;
        // Tells the next Open or OpenList that it is the value of this key; without it, a bracket
        // could be taken for a new sibling.
        pendingValue = true;
    }
    void Field(std::string_view key, std::int64_t value) {
        Key(key);
        Number(value);
    }
    // Needed for the int members: with just the 64-bit and bool overloads, an int would convert
    // equally well to both and the call would be ambiguous.
    void Field(std::string_view key, int value) { Field(key, static_cast<std::int64_t>(value)); }
    void Field(std::string_view key, bool value) {
        Key(key);
        text += value ? "true" : "false";
        pendingValue = false;
        first = false;
    }

private:
    // Puts a comma before a key or bracket unless it is the first in its container or the value of
    // a key just written. For two fields a and b: after '{' first is true, so "a": gets no comma;
    // its number sets first to false, so "b": is preceded by one.
    void Separate() {
        if (!first && !pendingValue) text += ',';
        pendingValue = false;
    }
    void Put(char c) {
        Separate();
        text += c;
    }
    void Number(std::int64_t value) {
        // The longest 64-bit value, the lowest negative one, takes 20 characters, so the
        // conversion always fits and its error can be ignored.
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        (void)error;
        text.append(digits, end);
        pendingValue = false;
        first = false;
    }

    std::string& text;
    bool first = true;
    bool pendingValue = false;
};

}  // namespace

std::string PlayerDataDocument::Write(const PlayerData& data) {
    std::string text;
    Write(data, text);
    return text;
}

void PlayerDataDocument::Write(const PlayerData& data, std::string& text) {
    text.clear();
    // A starting guess that spares regrowth, not a limit. With 3 cages, 2 fires and 10 zones it is
    // 1024 + 256 * 15 = 4864 bytes. A reused buffer that is already larger keeps its size.
    text.reserve(1024 + 256 * (data.PlayerWorld.playerCages.size() + data.PlayerWorld.playerFires.size() +
                               data.PlayerWorld.playerZones.size()));
    DocumentText out(text);
    // From here on each Open needs its Close and each OpenList its CloseList, in nesting order;
    // the writer keeps no stack that would notice a mismatch.
    out.Open();
    out.Key(kPlayerInventory);
    out.Open();
    out.Key(kInventoryItems);
    out.OpenList();
    for (const InventoryItem& item : data.PlayerInventory.inventoryItems) {
        out.Open();
        out.Field(kResourceType, ToInt(item.ResourceType));
        out.Field(kCount, item.Count);
        out.Field(kTotal, item.Total);
        out.Close();
    }
    out.CloseList();
    out.Close();

    out.Key(kPlayerPropertiesValues);
    out.Open();
    out.Key(kPlayerPropertyValues);
    out.OpenList();
    for (const PlayerPropertyValue& value : data.PlayerPropertiesValues.playerPropertyValues) {
        out.Open();
        out.Field(kPlayerPropertyType, ToInt(value.PlayerPropertyType));
        out.Field(kLevel, value.Level);
        out.Close();
    }
    out.CloseList();
    out.Close();

    const PlayerWorld& world = data.PlayerWorld;
    out.Key(kPlayerWorld);
    out.Open();
    // The order of the calls is the order of the keys in the text, so these lines follow the fixed
    // document order rather than any grouping of their own.
    out.Field(kIsUsedTeleportToWitches, world.IsUsedTeleportToWitches);
    out.Key(kPlayerLevel);
    out.Open();
    out.Field(kWorldType, ToInt(world.PlayerLevel.WorldType));
    out.Field(kWorldLevel, world.PlayerLevel.WorldLevel);
    out.Field(kRemainingWitches, world.PlayerLevel.RemainingWitches);
    out.Close();
    out.Key(kPlayerCages);
    out.OpenList();
    for (const PlayerCage& cage : world.playerCages) {
        out.Open();
        out.Field(kCageID, cage.CageID);
        out.Key(kCagePrisoners);
        out.OpenList();
        for (const CagePrisoners& kind : cage.CagePrisoners) {
            out.Open();
            out.Field(kResourceType, ToInt(kind.ResourceType));
            out.Field(kCount, kind.Count);
            out.Close();
        }
        // The prisoner list is closed before the total is written; otherwise the total would land
        // inside the list instead of beside it in the cage.
        out.CloseList();
        out.Field(kTotalLoaded, cage.TotalLoaded);
        out.Close();
    }
    out.CloseList();
    out.Key(kPlayerZones);
    out.OpenList();
    for (const PlayerZone& zone : world.playerZones) {
        out.Open();
        out.Field(kZoneID, zone.ZoneID);
        out.Field(kZoneType, ToInt(zone.ZoneType));
        out.Field(kPurchased, zone.Purchased);
        out.Field(kCollected, zone.Collected);
        out.Close();
    }
    out.CloseList();
    out.Key(kPlayerFires);
    out.OpenList();
    for (const PlayerFire& fire : world.playerFires) {
        out.Open();
        out.Field(kID, fire.ID);
        out.Field(kLevel, fire.Level);
        out.Field(kTotalPlaced, fire.TotalPlaced);
        out.Field(kIsPlaced, fire.IsPlaced);
        out.Field(kWitchType, ToInt(fire.WitchType));
        out.Close();
    }
    out.CloseList();
    out.Close();

    out.Field(kIsMusicOn, data.IsMusicOn);
    out.Field(kIsSoundOn, data.IsSoundOn);
    out.Field(kIsVibrationOn, data.IsVibrationOn);
    out.Field(kIsRateUs, data.IsRateUs);
    // A date is an object with a single number, {"value":N}, which is the shape ReadDate expects.
    out.Key(kDateLastRateTry);
    out.Open();
    out.Field(kValue, data.DateLastRateTry.value);
    out.Close();
    out.Field(kRateTries, data.RateTries);
    out.Field(kCanTryRAteUs, data.CanTryRAteUs);
    out.Field(kIsGDPRUsed, data.IsGDPRUsed);
    out.Key(kTimeLastSession);
    out.Open();
    out.Field(kValue, data.TimeLastSession.value);
    out.Close();
    out.Close();
}

bool PlayerDataDocument::Read(std::string_view text, PlayerData& data) {
    std::string why;
    return Read(text, data, why);
}

bool PlayerDataDocument::Read(std::string_view text, PlayerData& data, std::string& why) {
    JsonFieldReader::Notes notes;
    return Read(text, data, why, notes);
}

// Every refusal returns before the first field is read, so a false answer leaves the record as the
// caller prepared it. Past that point the answer is true, however many fields were damaged; the
// extent of the damage is told by the notes alone.
bool PlayerDataDocument::Read(std::string_view text, PlayerData& data, std::string& why,
                              JsonFieldReader::Notes& notes) {
    Json root;
    why = DocumentLimits::Parse(text, root);
    if (!why.empty()) return false;
    // An empty reason from the parse does not yet mean usable JSON: the root can still be a
    // discarded value, or a valid array or number, and each gets its own reason here.
    if (!root.is_object()) {
        why = root.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
        return false;
    }

    // An object that holds keys but none of the save's (the real one wrapped in another object, or
    // with its keys' case changed) is no player record; read as one, it would be a new player.
    if (!root.empty()) {
        // An empty object never gets here: {} is accepted and leaves all the new-record values
        // standing.
        bool known = false;
        // One known key is enough. A document holding just "rateTries" loads, and everything else
        // keeps its new-record value. A key added at the root belongs in this list too.
        for (const std::string_view key :
             {kPlayerInventory, kPlayerPropertiesValues, kPlayerWorld, kIsMusicOn, kIsSoundOn, kIsVibrationOn,
              kIsRateUs, kDateLastRateTry, kRateTries, kCanTryRAteUs, kIsGDPRUsed, kTimeLastSession})
            known = known || root.contains(key);
        if (!known) {
            why = "it holds none of the save's keys";
            return false;
        }
    }

    // The root has an empty path; the readers below it are given longer ones through PathOf, so
    // that a message can name the exact place in the document.
    const JsonFieldReader reader(root, "", &notes);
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

// Works for any container with value_type, clear and push_back, such as the vector of items and
// the deque of cage prisoners.
template <class List, class ReadEntry>
void PlayerDataDocument::ReadList(const JsonFieldReader& parent, std::string_view key, List& list,
                                  ReadEntry readEntry) {
    const Json* array = parent.Array(key);
    // Without a usable array the list stays as it was. An array that is present replaces it, so an
    // empty one empties the list.
    if (array == nullptr) return;
    list.clear();
    for (std::size_t i = 0; i < array->size(); ++i) {
        const Json& element = (*array)[i];
        // The path uses the position in the document, not in the list. In an array of object, 5,
        // object the middle element is reported at index 1 and the list ends with two entries.
        const std::string path = parent.PathOf(key, i);
        if (!element.is_object()) {
            parent.Lost(path + " is not an object; the entry is skipped");
            continue;
        }
        // A fresh entry each time, so a field missing from one element takes its default and not
        // the value of the element before.
        typename List::value_type entry{};
        if (readEntry(parent.Child(element, path), entry)) list.push_back(std::move(entry));
    }
}

void PlayerDataDocument::ReadInventory(const JsonFieldReader& parent, std::string_view key,
                                       PlayerInventory& inventory) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    ReadList(parent.Child(*object, parent.PathOf(key)), kInventoryItems, inventory.inventoryItems,
             [](const JsonFieldReader& reader, InventoryItem& item) {
                 // The type is read first because the counts mean nothing without it. Only a
                 // rejected type drops the item; after any other status the item goes on with the
                 // type it then holds.
                 if (reader.ReadEnum(kResourceType, item.ResourceType, kLastResourceType, kEntrySkipped) ==
                     Status::Rejected) {
                     return false;
                 }
                 reader.ReadInRange(kCount, item.Count, 0, kMaxCount);
                 reader.ReadInRange(kTotal, item.Total, 0, kMaxCount);
                 return true;
             });
}

void PlayerDataDocument::ReadProperties(const JsonFieldReader& parent, std::string_view key,
                                        PlayerPropertiesValues& properties) {
    const Json* object = parent.Object(key);
    // Returns before AddMissingTypes: without this object the list set up by the constructor is
    // still in place.
    if (object == nullptr) return;
    ReadList(parent.Child(*object, parent.PathOf(key)), kPlayerPropertyValues,
             properties.playerPropertyValues, [](const JsonFieldReader& reader, PlayerPropertyValue& value) {
                 if (reader.ReadEnum(kPlayerPropertyType, value.PlayerPropertyType,
                                     PlayerPropertiesValues::kLastType, kEntrySkipped) == Status::Rejected) {
                     return false;
                 }
                 reader.ReadInRange(kLevel, value.Level, 1, kMaxLevel);
                 return true;
             });
    // ReadList may have cleared the constructor's entries and kept fewer than there are types, so
    // the gaps are filled after it, not before.
    properties.AddMissingTypes();
}

void PlayerDataDocument::ReadWorld(const JsonFieldReader& parent, std::string_view key, PlayerWorld& world) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    const JsonFieldReader reader = parent.Child(*object, parent.PathOf(key));
    reader.Read(kIsUsedTeleportToWitches, world.IsUsedTeleportToWitches);
    ReadLevel(reader, kPlayerLevel, world.PlayerLevel);
    // A cage holds a list of its own, so ReadCage is handed over as the entry reader and calls
    // ReadList again one level down.
    ReadList(reader, kPlayerCages, world.playerCages, &PlayerDataDocument::ReadCage);
    ReadList(reader, kPlayerZones, world.playerZones, [](const JsonFieldReader& r, PlayerZone& zone) {
        r.Read(kZoneID, zone.ZoneID);
        // A zone without a readable type is dropped like an item without one, even when its ID was
        // read.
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
        // No skip and no check of the status here: a fire is told apart by its ID, so an
        // unreadable witch type does not cost the player the pillar's level and total.
        r.ReadEnum(kWitchType, fire.WitchType, kLastResourceType);
        return true;
    });
}

void PlayerDataDocument::ReadLevel(const JsonFieldReader& parent, std::string_view key, PlayerLevel& level) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    const JsonFieldReader reader = parent.Child(*object, parent.PathOf(key));
    // There is a single level record and no list to leave it out of, so the status is ignored and
    // the other two fields are read regardless.
    reader.ReadEnum(kWorldType, level.WorldType, kLastWorldType);
    reader.ReadInRange(kWorldLevel, level.WorldLevel, 1, kMaxLevel);
    // 0 is accepted because a save can fall between the last catch and the level end;
    // PlayerStorage moves such a record on to the next location after loading.
    reader.ReadInRange(kRemainingWitches, level.RemainingWitches, 0, kMaxRemainingWitches);
}

// Always keeps the cage: losing some or all of its prisoner entries still leaves its ID and total.
bool PlayerDataDocument::ReadCage(const JsonFieldReader& reader, PlayerCage& cage) {
    reader.Read(kCageID, cage.CageID);
    ReadList(reader, kCagePrisoners, cage.CagePrisoners, [](const JsonFieldReader& r, CagePrisoners& kind) {
        if (r.ReadEnum(kResourceType, kind.ResourceType, kLastResourceType, kEntrySkipped) ==
            Status::Rejected) {
            return false;
        }
        r.ReadInRange(kCount, kind.Count, 0, kMaxCount);
        return true;
    });
    // Read on its own instead of being summed from the entries, since prisoners who were taken out
    // again still count in it.
    reader.ReadInRange(kTotalLoaded, cage.TotalLoaded, 0, kMaxCount);
    return true;
}

// A missing date keeps what the caller set beforehand. PlayerStorage puts the current time into
// DateLastRateTry before reading, so a save without that key counts the wait from this load.
void PlayerDataDocument::ReadDate(const JsonFieldReader& parent, std::string_view key, JsonDateTime& date) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return;
    parent.Child(*object, parent.PathOf(key)).Read(kValue, date.value);
}
