/*
 * Measures JSON text against limits on size, nesting and member counts without building a
 * document. Check tests the byte count first, then lets the parser feed LimitsScan, whose
 * callbacks return false to stop at the first broken limit and leave the reason in problem. The
 * stack of open containers is the state they share: a key or array element is counted on the
 * innermost one.
 */
#include "persistence/DocumentLimits.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Stops the scan at the first value that breaks a limit. Each open container remembers how many
// members it has so far.
class LimitsScan : public nlohmann::json_sax<Json> {
public:
    // Stays empty unless a limit was broken, which is why Check can return it as its result.
    std::string problem;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t&) override {
        // Keys are counted as they arrive, repeated ones included, so the 257th key of an object
        // stops the scan.
        if (++open.back().members <= DocumentLimits::kMaxKeysPerObject) return true;
        problem = "an object has more than " + std::to_string(DocumentLimits::kMaxKeysPerObject) + " keys";
        return false;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    // Not a limit: the parser proper reports broken text.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Container {
        bool object;
        std::size_t members;
    };

    // A value counts as an array element; an object counts its keys instead.
    bool Value() {
        // At the top level no container is open, and back() must not be called on an empty stack.
        if (open.empty() || open.back().object) return true;
        if (++open.back().members <= DocumentLimits::kMaxArrayLength) return true;
        problem = "an array has more than " + std::to_string(DocumentLimits::kMaxArrayLength) + " entries";
        return false;
    }
    bool Open(bool object) {
        // A container is first an element of its parent: in [[],[]] the outer array counts two.
        if (!Value()) return false;
        // Tested before the push, so 32 containers may be open at once and the 33rd is refused.
        if (open.size() >= static_cast<std::size_t>(DocumentLimits::kMaxDepth)) {
            problem = "values are nested more than " + std::to_string(DocumentLimits::kMaxDepth) + " deep";
            return false;
        }
        open.push_back({object, 0});
        return true;
    }
    bool Close() {
        // The parser reports an end only for a container whose start it has reported, so the stack
        // is not empty here.
        open.pop_back();
        return true;
    }

    std::vector<Container> open;
};

}  // namespace

std::string DocumentLimits::Check(std::string_view text) {
    // Comes first so that oversized text is refused without a scan; exactly 1,048,576 bytes still
    // pass.
    if (text.size() > kMaxBytes) {
        return "the text is " + std::to_string(text.size()) + " bytes, more than " +
               std::to_string(kMaxBytes);
    }
    LimitsScan scan;
    // The returned bool is not used, because false can mean a broken limit or broken text, and
    // only the former fills problem.
    Json::sax_parse(text, &scan, nlohmann::detail::input_format_t::json, /*strict=*/false);
    return scan.problem;
}
