#include "persistence/DocumentLimits.h"

#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Builds the document while each open container counts its members, and stops at the first value
// that breaks a limit. Members wait in per-depth scratch lists until their container closes, which
// then takes them in one go: a container filled member by member would copy every finished member
// each time its list grows (an ordered object's keys are const, so they cannot move). The stack of
// open containers is a list too, so nesting never recurses.
class BoundedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit BoundedBuilder(Json& result) : root(result) {}

    std::string problem;
    bool failed = false;

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Value(Json(value)); }
    bool string(string_t& value) { return Value(Json(std::move(value))); }
    bool binary(binary_t& value) { return Value(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(true); }
    bool key(string_t& name) {
        Container& object = levels[depth - 1];
        if (object.members.size() >= DocumentLimits::kMaxKeysPerObject) {
            problem =
                "an object has more than " + std::to_string(DocumentLimits::kMaxKeysPerObject) + " keys";
            return false;
        }
        object.pendingKey = std::move(name);
        return true;
    }
    bool end_object() {
        Container& object = levels[--depth];
        Json built = Json::object();
        auto& map = built.get_ref<Json::object_t&>();
        map.reserve(object.members.size());
        for (auto& [name, value] : object.members) {
            // A repeated key keeps its first place and its last value, as the library's own reader.
            auto [at, added] = map.emplace(std::move(name), std::move(value));
            if (!added) at->second = std::move(value);
        }
        object.members.clear();
        return Value(std::move(built));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Container& array = levels[--depth];
        Json built = Json::array();
        built.get_ref<Json::array_t&>().swap(array.elements);
        array.elements.clear();
        return Value(std::move(built));
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        failed = true;
        return false;
    }

private:
    struct Container {
        bool object = false;
        std::string pendingKey;
        std::vector<std::pair<std::string, Json>> members;
        std::vector<Json> elements;
    };

    // A finished value goes to the open container (an array counts it; an object counted its key).
    bool Value(Json value) {
        if (depth == 0) {
            root = std::move(value);
            return true;
        }
        Container& open = levels[depth - 1];
        if (open.object) {
            open.members.emplace_back(std::move(open.pendingKey), std::move(value));
            return true;
        }
        if (open.elements.size() >= DocumentLimits::kMaxArrayLength) {
            problem =
                "an array has more than " + std::to_string(DocumentLimits::kMaxArrayLength) + " entries";
            return false;
        }
        open.elements.push_back(std::move(value));
        return true;
    }
    bool Open(bool object) {
        // A container is a value of its parent: an array counts it now, before its members.
        if (depth > 0 && !levels[depth - 1].object &&
            levels[depth - 1].elements.size() >= DocumentLimits::kMaxArrayLength) {
            problem =
                "an array has more than " + std::to_string(DocumentLimits::kMaxArrayLength) + " entries";
            return false;
        }
        if (depth >= static_cast<std::size_t>(DocumentLimits::kMaxDepth)) {
            problem = "values are nested more than " + std::to_string(DocumentLimits::kMaxDepth) + " deep";
            return false;
        }
        if (levels.size() == depth) levels.emplace_back();
        levels[depth++].object = object;
        return true;
    }

    Json& root;
    std::vector<Container> levels;  // the open containers, outermost first; kept for reuse
    std::size_t depth = 0;
};

}  // namespace

std::string DocumentLimits::Parse(std::string_view text, Json& root) {
    root = Json(Json::value_t::discarded);
    if (text.size() > kMaxBytes) {
        return "the text is " + std::to_string(text.size()) + " bytes, more than " +
               std::to_string(kMaxBytes);
    }
    Json parsed;
    BoundedBuilder builder(parsed);
    if (Json::sax_parse(text, &builder) && !builder.failed) root = std::move(parsed);
    return builder.problem;
}
