/*
 * Shows a place's title and picture, where a picture may be painted over several calls. Show
 * finishes the picture at once, while ShowWhenPainted hides the card and leaves the world in
 * `waiting` until PaintNext has completed it and calls Show. Finished pictures stay in `painted`
 * and are not painted again.
 */
#include "ui/LocationCard.h"

#include <limits>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kEveryRow = std::numeric_limits<int>::max();
}

const engine::Sprite* LocationCard::Paint(WorldType world, const Look& look, int rows) {
    auto known = painted.find(world);
    if (known != painted.end()) return known->second;
    const engine::Sprite* sprite = look.paint(rows);
    // A null sprite means rows are still left, so only a whole picture is kept.
    if (sprite != nullptr) painted.emplace(world, sprite);
    return sprite;
}

void LocationCard::Show(std::optional<WorldType> world) {
    // Any Show ends the wait, so a later PaintNext cannot switch the card to the world asked for
    // earlier.
    waiting.reset();
    const auto look = world ? looks.find(*world) : looks.end();
    shown = look != looks.end() ? world : std::nullopt;
    if (root != nullptr) root->SetActive(shown.has_value());
    if (!shown) return;
    if (titleText != nullptr) titleText->text = look->second.title;
    if (pictureImage != nullptr && look->second.paint)
        pictureImage->sprite = Paint(*world, look->second, kEveryRow)->Name();
}

void LocationCard::ShowWhenPainted(WorldType world) {
    const auto look = looks.find(world);
    // Nothing to wait for when the picture is kept already (no rows painted to find out).
    if (look == looks.end() || !look->second.paint || Paint(world, look->second, 0) != nullptr) {
        Show(world);
        return;
    }
    Show(std::nullopt);
    // Set after Show, which would clear it.
    waiting = world;
}

bool LocationCard::PaintNext(int rows) {
    auto next = waiting ? looks.find(*waiting) : looks.end();
    // Looks for another unpainted picture only when no world is waiting, and stops at the first
    // one found.
    for (auto it = looks.begin(); next == looks.end() && it != looks.end(); ++it) {
        if (it->second.paint && painted.count(it->first) == 0) next = it;
    }
    if (next == looks.end()) return false;
    if (Paint(next->first, next->second, rows) != nullptr && waiting == next->first) Show(next->first);
    return true;
}
