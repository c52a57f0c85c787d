/*
 * Checks saved values before they reach the record and assigns a field only once its checks are
 * done. The 32-bit and ranged reads narrow step by step from the 64-bit ReadWide, so a bad value
 * is logged once, at the first step it fails. Refusals go through Reject, which adds its log line
 * to the notes shared with child readers; containers of the wrong type also mark the structure as
 * lost.
 */
#include "persistence/JsonFieldReader.h"

#include <limits>

#include "engine/log/Log.h"

// Only a reference to the object and the notes pointer are kept, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(const Json& o, std::string p, Notes* n)
    : object(o), path(std::move(p)), notes(n) {}

void JsonFieldReader::Lost(const std::string& line) const {
    engine::Log::Warning("Player save: " + line);
    if (notes == nullptr) return;
    notes->repairs.push_back(line);
    notes->structureLost = true;
}

const JsonFieldReader::Json* JsonFieldReader::Find(std::string_view key) const {
    // On a JSON value that is not an object, find gives end, so each key then reads as missing. A
    // key holding null is found, and the typed reads reject it.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

JsonFieldReader::Status JsonFieldReader::Read(std::string_view key, bool& field) const {
    const Json* value = Find(key);
    if (value == nullptr) return Status::Missing;
    if (!value->is_boolean()) {
        Reject(key, "is not true or false");
        return Status::Rejected;
    }
    field = value->get<bool>();
    return Status::Read;
}

JsonFieldReader::Status JsonFieldReader::Read(std::string_view key, int& field,
                                              std::string_view consequence) const {
    std::int64_t wide = 0;
    const Status status = ReadWide(key, wide, consequence);
    if (status != Status::Read) return status;
    // Checked while still 64 bits wide: 3000000000 is rejected here, where a plain cast would
    // change it.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        Reject(key, "is too large for a 32-bit integer", consequence);
        return Status::Rejected;
    }
    field = static_cast<int>(wide);
    return Status::Read;
}

JsonFieldReader::Status JsonFieldReader::ReadInRange(std::string_view key, int& field, int min,
                                                     int max) const {
    int value = 0;
    const Status status = Read(key, value);
    if (status != Status::Read) return status;
    if (value < min || value > max) {
        // A clamped value still counts as Read: with a range of 0 to 10, a saved 15 stores 10 and
        // leaves a line in the notes.
        const int clamped = value < min ? min : max;
        Reject(key,
               "holds " + std::to_string(value) + ", outside " + std::to_string(min) + " to " +
                   std::to_string(max),
               "it is read as " + std::to_string(clamped));
        value = clamped;
    }
    field = value;
    return Status::Read;
}

JsonFieldReader::Status JsonFieldReader::Read(std::string_view key, std::int64_t& field) const {
    return ReadWide(key, field, kKeepsValue);
}

JsonFieldReader::Status JsonFieldReader::ReadWide(std::string_view key, std::int64_t& field,
                                                  std::string_view consequence) const {
    const Json* value = Find(key);
    if (value == nullptr) return Status::Missing;
    // Tested first because is_number_integer is also true for unsigned numbers, and one above the
    // signed 64-bit maximum would change value in the final get.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Reject(key, "is too large for a 64-bit integer", consequence);
            return Status::Rejected;
        }
    } else if (value->is_number_float()) {
        // Another writer may put a count as 5.0; a whole number is read as that number.
        const double number = value->get<double>();
        // Just under 2^63, so the cast below stays in range; number != number catches NaN. 5.0
        // reads as 5, while 5.5 casts to 5, differs and is rejected.
        constexpr double kLimit = 9.2e18;
        if (number != number || number < -kLimit || number > kLimit ||
            number != static_cast<double>(static_cast<std::int64_t>(number))) {
            Reject(key, "is not an integer", consequence);
            return Status::Rejected;
        }
        field = static_cast<std::int64_t>(number);
        return Status::Read;
    } else if (!value->is_number_integer()) {
        Reject(key, "is not an integer", consequence);
        return Status::Rejected;
    }
    field = value->get<std::int64_t>();
    return Status::Read;
}

const JsonFieldReader::Json* JsonFieldReader::Object(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
        Reject(key, "is not an object");
        // Reject only lists a repair; losing a whole object must also raise this flag.
        if (notes != nullptr) notes->structureLost = true;
        return nullptr;
    }
    return value;
}

const JsonFieldReader::Json* JsonFieldReader::Array(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) {
        Reject(key, "is not an array");
        if (notes != nullptr) notes->structureLost = true;
        return nullptr;
    }
    return value;
}

std::string JsonFieldReader::PathOf(std::string_view key) const {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string JsonFieldReader::PathOf(std::string_view key, std::size_t index) const {
    return PathOf(key) + "[" + std::to_string(index) + "]";
}

void JsonFieldReader::Reject(std::string_view key, const std::string& why,
                             std::string_view consequence) const {
    // The consequence is only wording: the caller has to make it true, as ReadInRange does by
    // clamping after this call.
    const std::string line = PathOf(key) + " " + why + "; " + std::string(consequence);
    engine::Log::Warning("Player save: " + line);
    if (notes != nullptr) notes->repairs.push_back(line);
}
