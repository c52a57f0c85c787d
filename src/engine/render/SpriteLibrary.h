#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine {

// Every sprite the UI can name (images refer to sprites by name). Sprites live for the process;
// putting a sprite under a name already taken replaces its picture and keeps its address.
class SpriteLibrary {
public:
    static const Sprite& Put(Sprite sprite);
    static const Sprite* Find(std::string_view name);

private:
    static std::unordered_map<std::string, std::unique_ptr<Sprite>>& sprites();
};

}  // namespace engine
