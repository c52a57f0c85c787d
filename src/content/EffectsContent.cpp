/*
 * Makes the game's sounds, particle effects and floating numbers in code and wires them to their
 * controllers under one "Effects" node. A sound recipe lays tones on a synthesiser at chosen start
 * times and builds a clip; the catalogue wraps the recipes in futures, so sounds can be listed
 * before they are computed. Visual effects are functions that dress an empty node, and Build
 * passes several of them on as templates. The first call to Sounds creates the catalogue and
 * starts its synthesis, and later calls share it.
 */
#include "content/EffectsContent.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "content/Palette.h"
#include "effects/AudioSourceObject.h"
#include "effects/HitPointController.h"
#include "effects/HitPointMotion.h"
#include "effects/HitPointObject.h"
#include "effects/ParticleObject.h"
#include "effects/SoundManager.h"
#include "effects/SoundsStorage.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

using engine::AudioSynth;
using engine::Color;
using engine::ParticleRenderer;
using engine::ParticleSystem;
using Wave = AudioSynth::Wave;

// Gives the node both halves of an effect, the simulation and its renderer. The caller still has
// to fill in bursts or rate, speeds and lifetimes on the returned system.
ParticleSystem& Effect(engine::Node& node, ParticleRenderer::Shape shape, bool additive) {
    auto& system = node.AddComponent<ParticleSystem>();
    auto& look = node.AddComponent<ParticleRenderer>();
    look.shape = shape;
    look.additive = additive;
    return system;
}

// Tags the node with its particle type. The looping pillar fire and the confetti skip this step
// and are returned to their caller instead.
void Pooled(engine::Node& node, ParticleType type) {
    node.AddComponent<ParticleObject>().particleType = type;
}

// --- Sounds -------------------------------------------------------------------------------------

constexpr int kRate = 22050;

// Semitones count from A4, so 3 is the C above it. The 10 ms attack suits sustained notes;
// percussive recipes shorten it afterwards, and gliding ones set endFrequency on the returned
// tone. Noise tones pass 0 as their semitone.
AudioSynth::Tone Note(Wave wave, int semitone, float seconds, float volume, float release = 0.08f) {
    AudioSynth::Tone t;
    t.wave = wave;
    t.frequency = AudioSynth::NoteFrequency(semitone);
    t.seconds = seconds;
    t.volume = volume;
    t.attack = 0.01f;
    t.release = release;
    return t;
}

engine::AudioClip Click() {
    AudioSynth s(kRate);
    AudioSynth::Tone blip = Note(Wave::Square, 15, 0.045f, 0.35f, 0.035f);
    // From 15 down to 3 is twelve semitones, so the blip falls exactly one octave within its 45
    // ms.
    blip.endFrequency = AudioSynth::NoteFrequency(3);
    blip.attack = 0.001f;
    s.Add(blip, 0.0f);
    AudioSynth::Tone tick = Note(Wave::Noise, 0, 0.012f, 0.25f, 0.01f);
    // The tick lasts 12 ms, so Note's 10 ms attack would spend most of it fading in and blunt the
    // click.
    tick.attack = 0.0005f;
    s.Add(tick, 0.0f);
    return s.Build("click");
}

// A sunny loop in C major, 8 bars at 112 beats per minute: a triangle lead over a bass and chords.
engine::AudioClip Melody() {
    AudioSynth s(kRate);
    // About 0.536 s. The lead table moves in half beats, so its 64 entries span 32 beats, or 8
    // bars of four.
    const float beat = 60.0f / 112.0f;
    // Semitones from A4: C4 = -9. The lead, one entry per half beat (99 rests).
    const int lead[] = {3, 99, 7,  10, 12, 99, 10, 7,  5,  99, 7,  5,  3, 99, 0,  99,
                        3, 99, 7,  10, 15, 99, 14, 12, 10, 99, 12, 10, 7, 99, 99, 99,
                        8, 99, 12, 15, 17, 99, 15, 12, 10, 99, 12, 10, 7, 99, 5,  99,
                        3, 99, 7,  10, 12, 99, 15, 14, 12, 99, 10, 7,  3, 99, 99, 99};
    const int bars[] = {-21, -16, -19, -14, -21, -13, -14, -19};  // C, F, D minor, G, C, A flat, G...
    const int chords[][3] = {{3, 7, 10}, {8, 12, 15}, {5, 8, 12},   {10, 14, 17},
                             {3, 7, 10}, {8, 12, 15}, {10, 14, 17}, {3, 7, 10}};
    for (int i = 0; i < 64; ++i) {
        if (lead[i] == 99) continue;
        int len = 1;
        // A note is held over the rests that follow it, up to three half beats in total. The first
        // entry has one rest after it and gets 2 * 0.536 * 0.5 * 0.95, about 0.51 s; the last note
        // has three rests and stops at length 3, leaving a breath before the end. The bound on i +
        // len is tested first so the table is never read past its end.
        while (i + len < 64 && lead[i + len] == 99 && len < 3)
            ++len;
        AudioSynth::Tone t = Note(Wave::Triangle, lead[i], len * beat * 0.5f * 0.95f, 0.28f, 0.1f);
        t.vibrato = 0.15f;
        s.Add(t, i * beat * 0.5f);
    }
    for (int bar = 0; bar < 8; ++bar) {
        const float at = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            // The bass plays the bar's root on the first and third beats and the fifth, seven
            // semitones up, on the second and fourth. In the first bar that is -21, -14, -21, -14.
            s.Add(Note(Wave::Sine, bars[bar] + (b % 2 == 1 ? 7 : 0), beat * 0.8f, 0.32f, 0.15f),
                  at + b * beat);
        }
        for (int k = 0; k < 3; ++k) {
            for (int off = 0; off < 2; ++off) {
                // Chords are tabled in the lead's octave and dropped twelve semitones here to
                // leave it room. They land on the second and fourth beats, and each voice is very
                // quiet because three sound together.
                s.Add(Note(Wave::Square, chords[bar][k] - 12, beat * 0.35f, 0.035f, 0.08f),
                      at + (1 + 2 * off) * beat);
            }
        }
        // A soft tick on each beat keeps the pulse.
        for (int b = 0; b < 4; ++b)
            s.Add(Note(Wave::Noise, 0, 0.03f, b % 2 == 0 ? 0.06f : 0.04f, 0.025f), at + b * beat);
    }
    // The length is given outright as 32 beats, about 17.14 s. The last bass note starts on beat
    // 31 and lasts 0.8 of a beat, so the notes fit inside it. Changing the number of bars means
    // changing this figure too.
    return s.Build("main melody", 32 * beat);
}

engine::AudioClip Chime(const char* name, int root, int interval) {
    AudioSynth s(kRate);
    s.Add(Note(Wave::Sine, root, 0.12f, 0.35f, 0.08f), 0.0f);
    s.Add(Note(Wave::Triangle, root + interval, 0.22f, 0.3f, 0.15f), 0.07f);
    return s.Build(name);
}

// A sine that drops an octave gives the weight, and a 60 ms noise burst on top gives the impact.
// Both attacks are cut to a millisecond or two so the hit starts at once.
engine::AudioClip Thud(const char* name, int semitone) {
    AudioSynth s(kRate);
    AudioSynth::Tone body = Note(Wave::Sine, semitone, 0.18f, 0.6f, 0.14f);
    body.endFrequency = AudioSynth::NoteFrequency(semitone - 12);
    body.attack = 0.002f;
    s.Add(body, 0.0f);
    AudioSynth::Tone crack = Note(Wave::Noise, 0, 0.06f, 0.35f, 0.05f);
    crack.attack = 0.001f;
    s.Add(crack, 0.0f);
    return s.Build(name);
}

// Notes start `step` seconds apart but last a tenth longer, so neighbours overlap slightly and the
// run sounds joined. The final note is held for `last` seconds over a triangle an octave below.
// Four notes at 0.11 s with a 0.45 s ending start the last one at 0.33 s and finish at 0.78 s. An
// empty list adds no tones.
engine::AudioClip Fanfare(const char* name, std::vector<int> notes, float step, float last) {
    AudioSynth s(kRate);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool final = i + 1 == notes.size();
        s.Add(Note(Wave::Saw, notes[i], final ? last : step * 1.1f, 0.2f, 0.1f), static_cast<float>(i) * step);
        if (final) s.Add(Note(Wave::Triangle, notes[i] - 12, last, 0.25f, 0.2f), static_cast<float>(i) * step);
    }
    return s.Build(name);
}

engine::AudioClip Sparkle() {
    AudioSynth s(kRate);
    // The notes start 60 ms apart and last 250 ms, so they pile up into a chord: the fifth enters
    // at 0.24 s, just before the first ends.
    const int notes[] = {15, 19, 22, 27, 31};
    for (int i = 0; i < 5; ++i)
        s.Add(Note(Wave::Triangle, notes[i], 0.25f, 0.25f, 0.2f), i * 0.06f);
    AudioSynth::Tone whoosh = Note(Wave::Noise, 0, 0.35f, 0.08f, 0.3f);
    whoosh.attack = 0.1f;
    s.Add(whoosh, 0.0f);
    return s.Build("upgrade");
}

// The rope leaving the hand: a falling saw over a short hiss.
engine::AudioClip RopeWhoosh() {
    AudioSynth s(kRate);
    AudioSynth::Tone swing = Note(Wave::Saw, 3, 0.2f, 0.16f, 0.12f);
    swing.endFrequency = AudioSynth::NoteFrequency(-15);
    swing.attack = 0.03f;
    s.Add(swing, 0.0f);
    AudioSynth::Tone hiss = Note(Wave::Noise, 0, 0.22f, 0.18f, 0.16f);
    hiss.attack = 0.05f;
    s.Add(hiss, 0.0f);
    return s.Build("rope throw");
}

// A witch on the hook: a bright upward glide.
engine::AudioClip Hooked() {
    AudioSynth s(kRate);
    AudioSynth::Tone up = Note(Wave::Square, 3, 0.14f, 0.16f, 0.06f);
    up.endFrequency = AudioSynth::NoteFrequency(15);
    s.Add(up, 0.0f);
    // Starts at 0.12 s while the 0.14 s glide is still sounding, so there is no gap between the
    // two.
    s.Add(Note(Wave::Triangle, 19, 0.2f, 0.28f, 0.15f), 0.12f);
    return s.Build("witch hooked");
}

// A body dropping onto a pile: a round pop.
engine::AudioClip Pop(const char* name, int from, int to) {
    AudioSynth s(kRate);
    AudioSynth::Tone pop = Note(Wave::Sine, from, 0.11f, 0.55f, 0.07f);
    // The glide gives the pop its round shape. Both backpack sounds fall one octave, from -2 to
    // -14 and from 0 to -12, which keeps them recognisable as variants of one sound.
    pop.endFrequency = AudioSynth::NoteFrequency(to);
    pop.attack = 0.002f;
    s.Add(pop, 0.0f);
    AudioSynth::Tone tap = Note(Wave::Noise, 0, 0.025f, 0.15f, 0.02f);
    tap.attack = 0.001f;
    s.Add(tap, 0.0f);
    return s.Build(name);
}

// Bars ringing as a witch lands in a cage.
engine::AudioClip Clang() {
    AudioSynth s(kRate);
    s.Add(Note(Wave::Square, -2, 0.25f, 0.1f, 0.22f), 0.0f);
    // Thirteen semitones above the square tone, a semitone past the octave. That clash is what
    // makes the pair ring like metal instead of blending into one note.
    s.Add(Note(Wave::Triangle, 11, 0.3f, 0.2f, 0.26f), 0.0f);
    AudioSynth::Tone knock = Note(Wave::Noise, 0, 0.04f, 0.3f, 0.03f);
    knock.attack = 0.001f;
    s.Add(knock, 0.0f);
    return s.Build("cage");
}

// A refusal: two low falling beeps.
engine::AudioClip Refused() {
    AudioSynth s(kRate);
    s.Add(Note(Wave::Square, -10, 0.09f, 0.16f, 0.03f), 0.0f);
    // The first beep ends at 0.09 s and this one starts at 0.12 s; the 30 ms of silence keeps them
    // apart as two beeps.
    s.Add(Note(Wave::Square, -14, 0.14f, 0.16f, 0.05f), 0.12f);
    return s.Build("full");
}

// A torch catching: a swelling roar.
engine::AudioClip Ignite() {
    AudioSynth s(kRate);
    AudioSynth::Tone roar = Note(Wave::Noise, 0, 0.6f, 0.4f, 0.35f);
    roar.attack = 0.12f;
    s.Add(roar, 0.0f);
    AudioSynth::Tone body = Note(Wave::Sine, -33, 0.55f, 0.4f, 0.3f);
    // The body climbs nine semitones while the noise swells, so the fire seems to grow as it
    // catches.
    body.endFrequency = AudioSynth::NoteFrequency(-24);
    body.attack = 0.1f;
    s.Add(body, 0.0f);
    return s.Build("torch lit");
}

// The pyre: a bed of noise with crackles scattered through it.
engine::AudioClip Crackle() {
    AudioSynth s(kRate);
    AudioSynth::Tone bed = Note(Wave::Noise, 0, 1.8f, 0.1f, 0.5f);
    bed.attack = 0.3f;
    s.Add(bed, 0.0f);
    // The gaps are uneven on purpose, since a regular spacing would be heard as a beat. The last
    // crackle starts at 1.62 s and ends before the 1.8 s bed does.
    const float pops[] = {0.1f, 0.23f, 0.41f, 0.52f, 0.77f, 0.9f, 1.05f, 1.31f, 1.44f, 1.62f};
    for (float at : pops) {
        AudioSynth::Tone pop = Note(Wave::Noise, 0, 0.02f, 0.45f, 0.015f);
        pop.attack = 0.0005f;
        s.Add(pop, at);
    }
    return s.Build("burning");
}

// A crowd's cheer: voices gliding up over a wash of noise.
engine::AudioClip Cheer() {
    AudioSynth s(kRate);
    AudioSynth::Tone wash = Note(Wave::Noise, 0, 0.9f, 0.14f, 0.5f);
    wash.attack = 0.15f;
    s.Add(wash, 0.0f);
    const int voices[] = {-5, -2, 2, 7};
    for (int i = 0; i < 4; ++i) {
        AudioSynth::Tone voice = Note(Wave::Triangle, voices[i], 0.7f, 0.1f, 0.4f);
        voice.endFrequency = AudioSynth::NoteFrequency(voices[i] + 5);
        voice.vibrato = 0.5f;
        voice.attack = 0.08f;
        // Voices enter 40 ms apart so they sound like several people. The fourth starts at 0.12 s
        // and ends at 0.82 s, still inside the 0.9 s wash.
        s.Add(voice, 0.04f * i);
    }
    return s.Build("cheer");
}

// One coin: a two-note bell; the series climbs two semitones a coin.
engine::AudioClip Coin(int step) {
    AudioSynth s(kRate);
    // Step 0 starts at semitone 19 and step 7, the last the catalogue asks for, at 33. The second
    // note of the bell is always five semitones above this root.
    const int root = 19 + 2 * step;
    s.Add(Note(Wave::Square, root, 0.05f, 0.12f, 0.02f), 0.0f);
    s.Add(Note(Wave::Sine, root + 5, 0.16f, 0.35f, 0.12f), 0.045f);
    return s.Build("coin " + std::to_string(step + 1));
}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser build without thread support cannot start a worker, so the choice is fixed at compile
// time.
constexpr bool kSynthesisThread = false;
#else
constexpr bool kSynthesisThread = true;
#endif

// The clips stand in the catalogue at once and are synthesised on one worker thread, in catalogue
// order (the music, wanted while the game loads, among the first), so that the launch does not wait
// for them; a clip asked for before its turn waits for it. Without threads the loading screen
// synthesises them one a frame, and one asked for before that is synthesised then.
engine::AudioClip HitHigh() {
    return Thud("hit 1", -5);
}
engine::AudioClip HitLow() {
    return Thud("hit 2", -3);
}
engine::AudioClip BackpackHigh() {
    return Pop("backpack 1", -2, -14);
}
engine::AudioClip BackpackLow() {
    return Pop("backpack 2", 0, -12);
}
engine::AudioClip ZoneBought() {
    return Fanfare("zone bought", {3, 7, 10, 15}, 0.11f, 0.45f);
}
engine::AudioClip LevelCleared() {
    return Fanfare("level cleared", {-2, 3, 7, 10, 7, 10, 15}, 0.12f, 0.7f);
}

// Owns the clips and the storage that points at them. Clips sit behind unique_ptr so the addresses
// handed to the storage survive growth of the vector. Where a worker is used, `clips`, `makers`
// and `made` run in parallel: index i is the same sound in all three.
struct Catalogue {
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::vector<std::function<engine::AudioClip()>> makers;
    std::vector<std::promise<std::shared_ptr<const engine::AudioClip>>> made;
    SoundsStorage storage;
    std::future<void> synthesis;  // last: destroyed first, waiting for the worker

    const engine::AudioClip* Keep(std::function<engine::AudioClip()> make) {
        // Catalogue is not a template, so the branch not taken must still compile on every
        // platform.
        if constexpr (kSynthesisThread) {
            made.emplace_back();
            // A promise gives out its future once, so it is taken here and shared; the clip then
            // waits on it until the worker sets the value.
            clips.push_back(std::make_unique<engine::AudioClip>(made.back().get_future().share()));
            makers.push_back(std::move(make));
        } else {
            // A deferred task runs in whichever caller first waits for it, and the shared future
            // keeps the result, so the recipe runs once even if both the loading screen and a
            // player of the sound ask for it.
            const engine::AudioClip::Made later =
                std::async(std::launch::deferred, [make = std::move(make)] {
                    return std::make_shared<const engine::AudioClip>(make());
                }).share();
            engine::AudioClip::AddWaiting(later);
            clips.push_back(std::make_unique<engine::AudioClip>(later));
        }
        return clips.back().get();
    }
    // Each promise is fulfilled as soon as its clip is ready, so a caller waiting for an early
    // sound need not wait for the whole list.
    void SynthesiseAll() {
        for (std::size_t i = 0; i < makers.size(); ++i)
            made[i].set_value(std::make_shared<const engine::AudioClip>(makers[i]()));
    }
    void StartSynthesis() {
        if constexpr (kSynthesisThread) {
            try {
                // The future must be stored: one returned by std::async blocks in its destructor,
                // so dropping it here would make the launch wait for every clip.
                synthesis = std::async(std::launch::async, [this] { SynthesiseAll(); });
            } catch (const std::system_error&) {
                SynthesiseAll();  // no thread to spare: here and now
            }
        }
    }
    void Add(SoundType type, float volume, std::vector<const engine::AudioClip*> list, float series = 0.0f) {
        storage.someSounds.push_back({type, volume, std::move(list), series});
    }

    // The order of the calls is the order of synthesis, and braced lists evaluate left to right,
    // so variants keep their order as well. The menu click and the music come first; a sound
    // needed early belongs near the top.
    Catalogue() {
        Add(SoundType::ButtonClick, 0.8f, {Keep(Click)});
        Add(SoundType::MainMelody, 0.45f, {Keep(Melody)});
        Add(SoundType::HarpoonThrow, 0.6f, {Keep(RopeWhoosh)});
        Add(SoundType::HarpoonHit, 0.8f, {Keep(HitHigh), Keep(HitLow)});
        Add(SoundType::WitchHooked, 0.7f, {Keep(Hooked)});
        Add(SoundType::BackpackLand, 0.6f, {Keep(BackpackHigh), Keep(BackpackLow)});
        Add(SoundType::CageLand, 0.6f, {Keep(Clang)});
        Add(SoundType::Refused, 0.7f, {Keep(Refused)});
        Add(SoundType::TorchLit, 0.8f, {Keep(Ignite)});
        Add(SoundType::PillarBurning, 0.5f, {Keep(Crackle)});
        Add(SoundType::CrowdCheer, 0.6f, {Keep(Cheer)});
        std::vector<const engine::AudioClip*> coins;
        for (int step = 0; step < 8; ++step)
            coins.push_back(Keep([step] { return Coin(step); }));
        Add(SoundType::CoinPickUp, 0.55f, std::move(coins), 0.35f);
        Add(SoundType::UpgradeBought, 0.8f, {Keep(Sparkle)});
        Add(SoundType::ZoneBought, 0.7f, {Keep(ZoneBought)});
        Add(SoundType::LevelCleared, 0.7f, {Keep(LevelCleared)});
        // Must stay last. The worker walks `makers` and `made` without a lock, so a Keep after
        // this point could reallocate them under it.
        StartSynthesis();
    }
};

}  // namespace

// --- Particles ------------------------------------------------------------------------------------

void EffectsContent::HitSpark(engine::Node& node) {
    auto& s = Effect(node, ParticleRenderer::Shape::Spark, true);
    s.duration = 0.5f;
    // The cap leaves room above the 16 particles of the single burst; a cap below the burst size
    // could not hold them all.
    s.maxParticles = 24;
    s.bursts = {{0.0f, 16}};
    s.shape = ParticleSystem::Shape::Sphere;
    s.shapeRadius = 0.15f;
    s.startSpeed = {5.0f, 10.0f};
    s.startLifetime = {0.18f, 0.35f};
    s.startSize = {0.12f, 0.22f};
    s.startColor = Color::White();
    s.startColorAlt = Palette::FireYellow;
    s.drag = 3.0f;
    // The end colour has zero alpha, so sparks fade away instead of vanishing abruptly.
    s.endColor = Color{1.0f, 0.6f, 0.3f, 0.0f};
    Pooled(node, ParticleType::WitchHit);
}

void EffectsContent::WitchPuff(engine::Node& node) {
    auto& s = Effect(node, ParticleRenderer::Shape::SoftCircle, false);
    s.duration = 1.0f;
    s.maxParticles = 28;
    s.bursts = {{0.0f, 20}};
    s.shape = ParticleSystem::Shape::Hemisphere;
    s.shapeRadius = 0.5f;
    s.startSpeed = {1.5f, 3.5f};
    s.startLifetime = {0.5f, 0.9f};
    s.startSize = {0.9f, 1.4f};
    s.startColor = Color::Hex(0xFFFFFF, 0.95f);
    s.startColorAlt = Color::Hex(0xC7B3F0, 0.95f);
    s.drag = 2.5f;
    s.gravity = -1.0f;
    s.sizeGrowIn = 0.4f;
    s.sizeEnd = 1.6f;
    s.endColor = Color::White().WithAlpha(0.0f);
    Pooled(node, ParticleType::WitchDestruct);
}

void EffectsContent::FireExplosion(engine::Node& node) {
    auto& s = Effect(node, ParticleRenderer::Shape::Flame, false);
    s.duration = 1.2f;
    s.maxParticles = 48;
    // The second, smaller burst makes the blast billow. Its particles can live until 0.12 + 1.0 =
    // 1.12 s, inside the 1.2 s duration.
    s.bursts = {{0.0f, 30}, {0.12f, 10}};
    s.shape = ParticleSystem::Shape::Hemisphere;
    s.shapeRadius = 0.6f;
    s.startSpeed = {2.0f, 6.0f};
    s.startLifetime = {0.5f, 1.0f};
    s.startSize = {0.7f, 1.3f};
    s.startColor = Palette::FireYellow;
    s.startColorAlt = Palette::FireOrange;
    s.gravity = -3.0f;
    s.drag = 1.5f;
    s.sizeGrowIn = 0.3f;
    s.sizeEnd = 0.4f;
    s.endColor = Color{1.0f, 0.35f, 0.15f, 0.0f};
    Pooled(node, ParticleType::FireExplosition);
}

void EffectsContent::UpgradeBurst(engine::Node& node) {
    auto& s = Effect(node, ParticleRenderer::Shape::Star, false);
    s.duration = 1.3f;
    s.maxParticles = 40;
    s.bursts = {{0.0f, 24}, {0.2f, 8}};
    s.shape = ParticleSystem::Shape::Cone;
    s.coneAngle = 35.0f;
    s.shapeRadius = 0.4f;
    s.startSpeed = {3.0f, 6.5f};
    s.startLifetime = {0.8f, 1.2f};
    s.startSize = {0.4f, 0.65f};
    // A range on both sides of zero lets stars turn either way.
    s.startSpin = {-240.0f, 240.0f};
    s.startColor = Palette::Accent;
    s.startColorAlt = Color::Hex(0xFFF3B0);
    s.gravity = 5.0f;
    s.endColor = Color::White().WithAlpha(0.0f);
    Pooled(node, ParticleType::PlayerUpgrade);
}

// Pairs a type with the function that dresses a node for it. The type here must match the one that
// function passes to Pooled, so a new pooled effect needs both.
std::vector<ParticleController::ParticleTemplate> EffectsContent::ParticleTemplates() {
    return {{ParticleType::WitchHit, &HitSpark},
            {ParticleType::WitchDestruct, &WitchPuff},
            {ParticleType::FireExplosition, &FireExplosion},
            {ParticleType::PlayerUpgrade, &UpgradeBurst}};
}

engine::ParticleSystem& EffectsContent::PillarFire(engine::Node& node) {
    auto& s = Effect(node, ParticleRenderer::Shape::Flame, false);
    s.duration = 3.0f;
    s.loop = true;
    s.maxParticles = 64;
    // At 40 particles a second living at most 0.85 s, about 34 are alive at once, well under the
    // cap of 64. Raising the rate or the lifetime needs that product checked again.
    s.rateOverTime = 40.0f;
    s.shape = ParticleSystem::Shape::Cone;
    s.coneAngle = 10.0f;
    s.shapeRadius = 0.25f;
    s.startSpeed = {0.5f, 1.1f};
    s.startLifetime = {0.5f, 0.85f};
    s.startSize = {0.35f, 0.6f};
    s.startColor = Palette::FireYellow;
    s.startColorAlt = Palette::FireOrange;
    s.gravity = -0.8f;
    s.sizeGrowIn = 0.5f;
    s.sizeEnd = 0.25f;
    s.endColor = Color{1.0f, 0.3f, 0.15f, 0.0f};
    return s;
}

engine::ParticleSystem& EffectsContent::Confetti(engine::Node& node) {
    auto& s = Effect(node, ParticleRenderer::Shape::Square, false);
    s.duration = 1.5f;
    s.maxParticles = 40;
    s.bursts = {{0.0f, 30}};
    s.shape = ParticleSystem::Shape::Cone;
    s.coneAngle = 40.0f;
    s.shapeRadius = 0.2f;
    s.startSpeed = {4.0f, 7.0f};
    s.startLifetime = {1.2f, 1.8f};
    s.startSize = {0.26f, 0.36f};
    s.startSpin = {-720.0f, 720.0f};
    // Copies the whole palette array, so adding a colour there needs no change here.
    s.startColors.assign(std::begin(Palette::Confetti), std::end(Palette::Confetti));
    s.gravity = 6.0f;
    s.drag = 0.8f;
    s.endColor = Color::White().WithAlpha(0.0f);
    return s;
}

// --- Floating numbers ------------------------------------------------------------------------------

void EffectsContent::HitPoint(engine::Node& node) {
    // A small world-space canvas: 400 x 120 units at 1/100 scale, so 4 x 1.2 world units.
    node.SetLocalScale(glm::vec3(0.01f));
    auto& canvas = node.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.referenceResolution = {400.0f, 120.0f};
    // The controller turns the node towards the camera; under the orthographic view that turn would
    // shear and mirror the text, so the number is drawn square to the view, readable anywhere.
    canvas.facesCamera = true;
    // Over the models and badges: "FULL" at the backpack and a number on a witch would be hidden
    // behind them.
    canvas.drawnOverWorld = true;
    auto& object = node.AddComponent<HitPointObject>();

    engine::Node& content = node.CreateChild("Content");
    auto& contentRect = content.AddComponent<engine::UIRect>();
    contentRect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Two nested rects, both filling their parent: HitPointObject receives the outer one and
    // HitPointMotion the inner one, so the two components can place and animate the number without
    // overwriting each other.
    engine::Node& motionNode = content.CreateChild("Motion");
    auto& motionRect = motionNode.AddComponent<engine::UIRect>();
    motionRect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    engine::Node& iconNode = motionNode.CreateChild("Icon");
    // The pivot is on the icon's right edge and 4 units left of the centre, so it covers -100 to
    // -4 across the canvas, 0.96 world units wide at this scale.
    iconNode.AddComponent<engine::UIRect>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {-4.0f, 0.0f},
                                                {96.0f, 96.0f});
    auto& icon = iconNode.AddComponent<engine::Image>();
    icon.raycastTarget = false;
    // Starts hidden, so a number without an icon shows its text alone.
    icon.SetEnabled(false);

    engine::Node& textNode = motionNode.CreateChild("Text");
    textNode.AddComponent<engine::UIRect>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = textNode.AddComponent<engine::Text>();
    text.fontSize = 84.0f;
    text.color = Palette::Text;
    text.raycastTarget = false;

    object.textMesh = &text;
    object.iconHit = &icon;
    object.ContentContainer = &contentRect;
    auto& motion = node.AddComponent<HitPointMotion>();
    motion.motion = &motionRect;
    motion.text = &text;
    motion.icon = &icon;
    // Taken from the object's own constant so the animation and the object's lifetime cannot drift
    // apart.
    motion.life = HitPointObject::kLifeSeconds;
}

// --- Sound -----------------------------------------------------------------------------------------

void EffectsContent::AudioSource(engine::Node& node) {
    node.AddComponent<engine::AudioSource>();
    node.AddComponent<AudioSourceObject>();
}

// The static is built on the first call, thread-safely, and lives until the program ends, so the
// returned reference and the clip pointers inside it stay valid for every sound manager.
const SoundsStorage& EffectsContent::Sounds() {
    static const Catalogue catalogue;
    return catalogue.storage;
}

// The registry's address is stored, so it must outlive the effects node. Templates are passed as
// plain functions, leaving it to the controllers when to dress a node with them.
void EffectsContent::Build(engine::Node& parent, DependencyContainer& registry) {
    engine::Node& effects = parent.CreateChild("Effects");
    auto& particles = effects.CreateChild("ParticleController").AddComponent<ParticleController>();
    particles.particleTemplates = ParticleTemplates();
    auto& hitPoints = effects.CreateChild("HitPointController").AddComponent<HitPointController>();
    hitPoints.dependencyContainerSO = &registry;
    hitPoints.hitPointTemplate = &HitPoint;
    engine::Node& soundNode = effects.CreateChild("SoundManager");
    auto& sounds = soundNode.AddComponent<SoundManager>();
    // If nothing has asked for the sounds before, this is where the catalogue is made; with a
    // worker thread available it returns while clips are still being synthesised.
    sounds.soundStorageSO = &Sounds();
    sounds.audioSourceTemplate = &AudioSource;
    sounds.audioParent = &soundNode.CreateChild("AudioSources");
}
