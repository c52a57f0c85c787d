#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Reads the fields of one object of the saved document into a record that already holds its
// new-record values. A missing key leaves the field alone; a key of the wrong JSON type or out of
// range leaves it alone too and is logged with its place in the document.
class JsonFieldReader {
public:
    using Json = nlohmann::ordered_json;
    enum class Status { Missing, Read, Rejected };
    static constexpr std::string_view kKeepsValue = "it keeps its new-record value";

    // What a read repaired or dropped, for the loader to keep the original text aside.
    struct Notes {
        std::vector<std::string> repairs;
        // A whole object, list or entry was of the wrong kind and left out.
        bool structureLost = false;
    };

    JsonFieldReader(const Json& object, std::string path, Notes* notes = nullptr);
    // A reader of a nested object that reports into the same notes.
    JsonFieldReader Child(const Json& nested, std::string nestedPath) const {
        return JsonFieldReader(nested, std::move(nestedPath), notes);
    }
    void Lost(const std::string& line) const;

    Status Read(std::string_view key, bool& field) const;
    Status Read(std::string_view key, std::int64_t& field) const;
    Status Read(std::string_view key, int& field, std::string_view consequence = kKeepsValue) const;

    // A count or level that must lie in [min, max]: a value outside is clamped to the nearer bound
    // (logged); one that is no 32-bit integer keeps the field's value.
    Status ReadInRange(std::string_view key, int& field, int min, int max) const;

    // Enumerations are saved as integers from 0 to `last`. `consequence` tells the log what a
    // rejected value leads to.
    template <class E>
    Status ReadEnum(std::string_view key, E& field, E last,
                    std::string_view consequence = kKeepsValue) const {
        int value = 0;
        const Status status = Read(key, value, consequence);
        if (status != Status::Read) return status;
        if (value < 0 || value > static_cast<int>(last)) {
            Reject(key, "holds " + std::to_string(value) + ", which is no known value", consequence);
            return Status::Rejected;
        }
        field = static_cast<E>(value);
        return Status::Read;
    }

    // The nested object or array under `key`; null when missing or of another type (logged).
    const Json* Object(std::string_view key) const;
    const Json* Array(std::string_view key) const;

    // Where a nested value sits, for the log.
    std::string PathOf(std::string_view key) const;
    std::string PathOf(std::string_view key, std::size_t index) const;
    void Reject(std::string_view key, const std::string& why,
                std::string_view consequence = kKeepsValue) const;

private:
    const Json* Find(std::string_view key) const;
    Status ReadWide(std::string_view key, std::int64_t& field, std::string_view consequence) const;

    const Json& object;
    std::string path;
    Notes* notes;
};
