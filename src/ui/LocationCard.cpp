#include "ui/LocationCard.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

const engine::Sprite& LocationCard::Picture(WorldType world, const Look& look) {
    auto known = painted.find(world);
    if (known != painted.end()) return *known->second;
    const engine::Sprite& sprite = look.picture();
    painted.emplace(world, &sprite);
    return sprite;
}

void LocationCard::Show(std::optional<WorldType> world) {
    const auto look = world ? looks.find(*world) : looks.end();
    shown = look != looks.end() ? world : std::nullopt;
    if (root != nullptr) root->SetActive(shown.has_value());
    if (!shown) return;
    if (titleText != nullptr) titleText->text = look->second.title;
    if (pictureImage != nullptr && look->second.picture)
        pictureImage->sprite = Picture(*world, look->second).Name();
}

bool LocationCard::PaintNext() {
    for (const auto& [world, look] : looks) {
        if (!look.picture || painted.count(world) != 0) continue;
        Picture(world, look);
        return true;
    }
    return false;
}
