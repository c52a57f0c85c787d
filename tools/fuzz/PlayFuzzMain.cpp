// pyrehunt_playfuzz: fuzzes the values of saved documents through the whole game, not only through
// the loader. Each run takes a seed document (the corpus in tools/fuzz/corpus/save and documents of a
// real autoplayed game), changes values in it (counts and levels to extremes, types swapped, entries
// repeated or dropped), stores it, starts the game on it and lets the autopilot play for a few
// seconds; then the game quits (which saves). Every run must end normally, and its saved document
// must load and hold no negative count; where the loaded document kept its sums, so must the saved.
// Run it in the sanitizer build to catch overflows and bad reads on the way. A run that does not end
// within two minutes (a loop inside a frame) fails with its input kept.
// Exit 0 when every run held, 1 at the first that did not, 2 on a bad argument.
//
//   pyrehunt_playfuzz [--runs N] [--seconds S] [--seed S] [--corpus DIR]   (default 40 runs of 8 s)
//   (DIR defaults to tools/fuzz/corpus/save)

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "persistence/DocumentLimits.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/SaveInvariants.h"

namespace {

using Json = nlohmann::ordered_json;

// Values that have broken games before: the edges of int, of the loader's ranges, and of zero.
const std::vector<Json> kExtremes = {
    0,         -1,         1,          2,          7,           100,          1000000,
    999999999, 1000000000, 1000000001, 2147483647, -2147483648, 4294967296LL, 5.0,
    1e300,     -0.5,       true,       nullptr,    "5",         Json::array()};

void Mutate(Json& value, std::mt19937& random, int& budget) {
    if (budget <= 0) return;
    std::uniform_int_distribution<int> percent(0, 99);
    if ((value.is_number() || value.is_boolean()) && percent(random) < 25) {
        value = kExtremes[random() % kExtremes.size()];
        --budget;
        return;
    }
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            Mutate(it.value(), random, budget);
        if (percent(random) < 3 && !value.empty()) {
            auto it = value.begin();
            for (std::size_t skip = random() % value.size(); skip > 0; --skip)
                ++it;
            value.erase(it.key());
            --budget;
        }
    } else if (value.is_array()) {
        for (Json& element : value)
            Mutate(element, random, budget);
        if (!value.empty() && percent(random) < 10) {
            // Repeat an entry many times: long lists and duplicate ids.
            const Json entry = value[random() % value.size()];
            const int copies = static_cast<int>(random() % 200);
            for (int i = 0; i < copies && value.size() < DocumentLimits::kMaxArrayLength; ++i)
                value.push_back(entry);
            --budget;
        }
    } else if (percent(random) < 2) {
        value = Json::object();
        --budget;
    }
}

// The corpus folder and its sibling save_limits (documents at the loader's entry and size limits,
// too big for libFuzzer's quick mutations).
std::vector<std::string> Seeds(const std::filesystem::path& corpus) {
    std::vector<std::string> seeds;
    std::error_code error;
    for (const auto& folder : {corpus, corpus.parent_path() / "save_limits"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    std::sort(seeds.begin(), seeds.end());
    // Documents of a real game at a few moments of play.
    GameSession::Options options;
    options.inMemoryPrefs = true;
    options.autoplay = true;
    GameSession session(options);
    const float step = engine::Clock::kFixedStep;
    for (int frame = 1; frame <= 60 * 600; ++frame) {
        session.Step(step, step);
        if (frame % (60 * 75) == 0) seeds.push_back(session.Assets().playerStorage.DocumentNow());
    }
    return seeds;
}

// A run that hangs (a loop inside one frame) is ended by an alarm, which keeps its input first.
constexpr unsigned kHangSeconds = 120;
const char* hangInput = nullptr;
std::size_t hangInputSize = 0;
char hangPath[256] = {};

void OnHang(int) {
    // Only calls that are safe in a signal handler.
    const int fd = ::open(hangPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        const ssize_t ignored = ::write(fd, hangInput, hangInputSize);
        (void)ignored;
        ::close(fd);
    }
    constexpr char kMessage[] = "pyrehunt_playfuzz: a run hung; its input is kept in the file named below\n";
    ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    ignored = ::write(STDERR_FILENO, hangPath, std::strlen(hangPath));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    ::_exit(1);
}

bool HasNegativeCount(const PlayerData& data) {
    for (const InventoryItem& item : data.PlayerInventory.InventoryItems()) {
        if (item.Count < 0 || item.Total < 0) return true;
    }
    for (const PlayerCage& cage : data.PlayerWorld.PlayerCages()) {
        if (cage.TotalLoaded < 0) return true;
        for (const CagePrisoners& kind : cage.CagePrisoners) {
            if (kind.Count < 0) return true;
        }
    }
    for (const PlayerFire& fire : data.PlayerWorld.PlayerFires()) {
        if (fire.TotalPlaced < 0 || fire.Level < 1) return true;
    }
    return data.PlayerWorld.PlayerLevel.RemainingWitches < 0 || data.PlayerWorld.PlayerLevel.WorldLevel < 1;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 40;
    double seconds = 8.0;
    unsigned seed = 20270102;
    std::filesystem::path corpus = PYREHUNT_SAVE_CORPUS;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "usage: pyrehunt_playfuzz [--runs N] [--seconds S] [--seed S] [--corpus DIR]\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--runs") {
            runs = std::atoi(value.c_str());
        } else if (arg == "--seconds") {
            seconds = std::atof(value.c_str());
        } else if (arg == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (arg == "--corpus") {
            corpus = value;
        } else {
            std::cerr << "pyrehunt_playfuzz: unknown option " << arg << "\n";
            return 2;
        }
    }
    if (runs < 0 || !(seconds >= 0.0 && seconds <= 3600.0)) {
        std::cerr << "usage: pyrehunt_playfuzz [--runs N] [--seconds S] [--seed S] [--corpus DIR]\n";
        return 2;
    }
    // The game logs every repair it makes; thousands of them say nothing here.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const std::vector<std::string> seeds = Seeds(corpus);
    std::mt19937 random(seed);
    const float step = engine::Clock::kFixedStep;
    const long frames = static_cast<long>(seconds / step);
    int loadedClean = 0;
    for (int run = 0; run < runs; ++run) {
        std::string text = seeds[static_cast<std::size_t>(run) % seeds.size()];
        Json document = Json::parse(text, nullptr, false);
        if (!document.is_discarded()) {
            int budget = 1 + static_cast<int>(random() % 12);
            Mutate(document, random, budget);
            text = document.dump();
        }
        char folderTemplate[] = "/tmp/pyrehunt-playfuzz-XXXXXX";
        if (mkdtemp(folderTemplate) == nullptr) return 1;
        const std::filesystem::path dir = folderTemplate;
        {
            engine::PrefStore store(dir);
            store.Set("_playerSave_template", text);
            store.Flush();
        }
        hangInput = text.data();
        hangInputSize = text.size();
        std::snprintf(hangPath, sizeof hangPath, "%s/hung-input.json", dir.c_str());
        ::signal(SIGALRM, OnHang);
        ::alarm(kHangSeconds);
        PlayerData loaded;
        const bool sound = PlayerDataDocument::Read(text, loaded) && SaveInvariants::Check(loaded).empty();
        loadedClean += sound ? 1 : 0;
        std::string saved;
        {
            GameSession::Options options;
            options.dataDir = dir.string();
            options.autoplay = true;
            options.seed = seed + static_cast<unsigned>(run);
            GameSession session(options);
            for (long frame = 0; frame < frames; ++frame)
                session.Step(step, step);
            session.Quit();
            saved = session.Assets().Prefs().Get("_playerSave_template");
        }
        ::alarm(0);
        const auto fail = [&](const std::string& why) {
            std::ofstream(dir / "input.json") << text;
            std::cerr << "pyrehunt_playfuzz: run " << run << ": " << why << "; the input is kept in " << dir
                      << "\n";
            return 1;
        };
        PlayerData after;
        if (!PlayerDataDocument::Read(saved, after)) return fail("the saved document does not load");
        if (HasNegativeCount(after)) return fail("the saved document holds a negative count");
        if (sound && !SaveInvariants::Check(after).empty())
            return fail("a document that kept its sums was saved without them");
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
    std::cout << "pyrehunt_playfuzz: " << runs << " fuzzed documents (" << loadedClean
              << " of them whole and sound) each played " << seconds << " s and saved back whole, from "
              << seeds.size() << " seeds\n";
    return 0;
}
