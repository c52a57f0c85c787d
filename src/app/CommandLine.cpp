/*
 * Walks the arguments once from left to right, filling a CommandLine and giving up at the first
 * bad option or value with a message in `error`. An option with a value consumes the argument
 * after it, so the walk sometimes moves two places in one round. Rules between options are tested
 * after the walk, which makes the order they were typed in irrelevant. A repeated option replaces
 * its earlier value.
 */
#include "app/CommandLine.h"

#include "app/WindowPlacement.h"
#include "engine/math/NumberText.h"

namespace {

// The comparison is false for a negative number and for NaN, so neither gets through. The upper
// limit depends on the option and is left to Parse.
bool ParseSeconds(const std::string& text, double& out) {
    return engine::NumberText::Parse(text, out) && out >= 0.0;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    bool atGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` onto the next argument and hands it over. `arg` refers to the option's own
        // element, so it still names the option in later messages. The next argument is taken as
        // it stands: `--report --headless` names the report file "--headless" and does not turn
        // headless on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--autoplay") {
            line.autoplay = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still ends in an error
            // instead of the help.
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--seconds" || arg == "--at") {
            double seconds = 0.0;
            if (!value(text)) return std::nullopt;
            if (!ParseSeconds(text, seconds)) {
                error = arg + " wants a number of seconds, not '" + text + "'";
                return std::nullopt;
            }
            // The limits are inclusive: `--seconds 86400` passes and `--at 3600.5` fails. The cast
            // to long below keeps the message at "3600", where a double would print as
            // "3600.000000".
            const double limit = arg == "--seconds" ? kMaxSeconds : kMaxScreenshotAt;
            if (seconds > limit) {
                error = arg + " allows at most " + std::to_string(static_cast<long>(limit)) +
                        " seconds, not " + text;
                return std::nullopt;
            }
            if (arg == "--seconds") {
                line.seconds = seconds;
            } else {
                line.screenshotAt = seconds;
                // `--at 0` leaves screenshotAt at its default of 0.0, so only this flag tells it
                // from a line without `--at`.
                atGiven = true;
            }
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (arg == "--window") {
            if (!value(text)) return std::nullopt;
            line.window = WindowPlacement::ParseSize(text, error);
            if (!line.window) {
                error = arg + " " + error;
                return std::nullopt;
            }
        } else if (arg == "--msaa") {
            if (!value(text)) return std::nullopt;
            if (text != "0" && text != "2" && text != "4" && text != "8") {
                error = arg + " wants 0 (off), 2, 4 or 8 samples per pixel, not '" + text + "'";
                return std::nullopt;
            }
            // The text is one of the four strings tested above, so stoi cannot throw here; "04" or
            // "+4" has already been refused.
            line.msaa = std::stoi(text);
        } else if (arg == "--render-scale") {
            double scale = 0.0;
            if (!value(text)) return std::nullopt;
            if (!engine::NumberText::Parse(text, scale) || scale < kMinRenderScale || scale > 1.0) {
                // The range is typed out here and again in Usage, so both texts must follow a
                // change of kMinRenderScale.
                error = arg + " wants a number from 0.5 to 1, not '" + text + "'";
                return std::nullopt;
            }
            line.renderScale = scale;
        } else if (arg == "--data-dir") {
            if (!value(line.dataDir)) return std::nullopt;
        } else if (arg == "--report") {
            if (!value(line.reportFile)) return std::nullopt;
        } else if (arg == "--input") {
            if (!value(line.inputFile)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(line.screenshotFile)) return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        // For these options `i` now stands on the value while `arg` still names the option. An
        // empty value is refused because an empty field means the option was not given:
        // `--data-dir ""` would otherwise quietly select the user data folder.
        if ((arg == "--data-dir" || arg == "--report" || arg == "--input" || arg == "--screenshot") &&
            args[i].empty()) {
            error = arg + " needs a non-empty value";
            return std::nullopt;
        }
    }
    if (atGiven && line.screenshotFile.empty()) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    // A headless run draws nothing; a screenshot always renders (in a window or offscreen).
    if (line.headless && !line.screenshotFile.empty()) {
        error = "--screenshot renders the frame and cannot be combined with --headless; leave out --headless";
        return std::nullopt;
    }
    // An optional counts as given whatever it holds, so `--msaa 0` and `--render-scale 1` clash
    // with --headless too.
    if (line.headless && (line.window || line.fullscreen || line.msaa || line.renderScale)) {
        error = "--headless opens no window, so --window, --fullscreen, --msaa and --render-scale cannot go "
                "with it";
        return std::nullopt;
    }
    return line;
}

std::string CommandLine::Usage() {
    // The limits 86400, 3600 and 0.5 are plain text here and do not follow the constants in the
    // header.
    return "usage: pyrehunt [options]\n"
           "  --headless          run without a window at a fixed 1/60 s step\n"
           "  --seconds S         run S simulated seconds (at most 86400), then quit normally (which saves)\n"
           "  --data-dir DIR      where the preference store lives (default: the user data folder)\n"
           "  --report FILE       write a JSON summary of the run to FILE at exit\n"
           "  --autoplay          let the autopilot play through the joystick and buttons\n"
           "  --input FILE        replay pointer events from FILE ('T down|move|up X Y' per line, at most 16 "
           "MiB)\n"
           "  --screenshot FILE   write the frame at --at seconds to FILE as a PNG, then quit\n"
           "  --at S              game time of the screenshot (default 0, at most 3600)\n"
           "  --window WxH        open a window of W by H pixels (default: as the last run left it,\n"
           "                      at first 540x960; shrunk to fit the screen)\n"
           "  --fullscreen        start on the full screen (F11 or Alt+Enter switches during play)\n"
           "  --msaa N            anti-aliasing samples per pixel: 0 (off), 2, 4 or 8 (default 4)\n"
           "  --render-scale F    draw the world at F (0.5 to 1) of the window's pixels and stretch it;\n"
           "                      the interface stays sharp (default 1)\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n"
           "Without a display only --autoplay, --headless or --screenshot runs (otherwise status 4);\n"
           "--autoplay without --data-dir plays a new game in a temporary folder, never the real save.\n";
}
