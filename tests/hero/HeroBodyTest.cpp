#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DrawnOutline.h"
#include "HeroTestRig.h"
#include "hero/HeroTools.h"

namespace {

// Markers drawn with the hero that are not its body: the range ring and the pointer lie on the
// floor, the target arrows float over the witch, the daze's stars circle over the head.
bool IsBody(const engine::MeshRenderer& part, const engine::Node& hero) {
    for (const engine::Node* node = &part.GetNode(); node != &hero; node = node->Parent()) {
        const std::string& name = node->Name();
        if (name == "RangeZone" || name == "Pointer" || name == "TargetArrows" || name == "DizzyStars")
            return false;
    }
    return true;
}

// The mover's capsule is what walls and props stop: the whole drawn hero walking stays inside its
// radius, with each thing it carries. (The throw's swing reaches further for a moment, standing.)
TEST(HeroBody, EveryDrawnPartStaysInsideTheMoversRadius) {
    struct Case {
        const char* what;
        std::function<void(HeroTestRig&)> start;
    };
    const Case cases[] = {
        {"walking with the harpoon", [](HeroTestRig&) {}},
        {"walking with the torch in hand",
         [](HeroTestRig& rig) { rig.heroNode->GetComponent<HeroTools>()->ChangeTools(HeroToolType::Torch); }},
        {"walking with the torch on the back", [](HeroTestRig& rig) { rig.hero->spineTorchTransform->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroTestRig rig;
        c.start(rig);
        rig.Push({0.6f, 0.8f});
        float reach = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            rig.Step();
            std::vector<glm::vec3> points;
            for (const engine::MeshRenderer* part : ShownParts(*rig.heroNode)) {
                if (IsBody(*part, *rig.heroNode)) DrawnPointsBelow(*part, std::numeric_limits<float>::max(), points);
            }
            reach = std::max(reach, ReachFrom(rig.heroNode->Position(), points));
        }
        EXPECT_LE(reach, rig.mover->Radius() + 1e-3f);
        // The arms alone reach this far: a radius much wider would stop the hero short of what it touches.
        EXPECT_GT(reach, rig.mover->Radius() - 0.15f);
    }
}

}  // namespace
