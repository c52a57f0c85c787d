/*
 * Keeps one process-wide table of named sprites, each in its own heap allocation so that pointers
 * handed out survive later insertions and picture replacements.
 */
#include "engine/render/SpriteLibrary.h"

namespace engine {

std::unordered_map<std::string, std::unique_ptr<Sprite>>& SpriteLibrary::sprites() {
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> all;
    return all;
}

const Sprite& SpriteLibrary::Put(Sprite sprite) {
    auto& all = sprites();
    auto it = all.find(sprite.Name());
    if (it == all.end()) {
        // Copied first, because the sprite that owns the name is moved from in the same call.
        const std::string name = sprite.Name();
        return *all.emplace(name, std::make_unique<Sprite>(std::move(sprite))).first->second;
    }
    it->second->CopyPicture(sprite);
    return *it->second;
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& all = sprites();
    auto it = all.find(std::string(name));
    return it == all.end() ? nullptr : it->second.get();
}

}  // namespace engine
