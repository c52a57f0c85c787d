#pragma once

#include <string_view>

namespace engine {

// Decimal numbers read from text (the command line, input scripts, rich-text tags). The browser
// toolchain's C++ library has no floating-point std::from_chars, so both builds read through here
// and accept exactly the same texts.
class NumberText {
public:
    // True when the whole text is one finite decimal number (an optional '-', digits, an optional
    // fraction and exponent); no spaces, no '+', no hexadecimal, no inf or nan.
    static bool Parse(std::string_view text, double& out);
};

}  // namespace engine
