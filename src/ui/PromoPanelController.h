#pragma once

#include <string>

#include "core/WorldType.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "ui/IInterfacePanel.h"
#include "ui/LocationCard.h"

class DependencyContainer;
class PlayerStorage;
namespace engine {
class Node;
class Text;
class UIRect;
}  // namespace engine

// The loading panel shown at start-up. Its bar and timed routines drive the start of the game:
// load the player, let the world prepare itself, then start the level and show the game panel.
// Once the player is known it paints the pictures of the places, a band of rows a frame so that no
// frame pays for a whole one: first where the game starts, shown once it is painted, then the others,
// so that no travel screen has to; then it keeps the loaded record as the last good copy.
class PromoPanelController : public engine::Component, public IInterfacePanel {
public:
    ::UIPanelType uiPanelType = ::UIPanelType::Promo;
    engine::Node* panelContainer = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::UIRect* loadingFill = nullptr;
    engine::Text* loadingText = nullptr;
    engine::Text* buildVersionText = nullptr;
    std::string builVersionPrefixString = "ver.";
    LocationCard startCard;

    static constexpr float kFillHeight = 60.0f;
    static constexpr float kFillWidth = 676.0f;
    static constexpr float kFillSeconds = 2.0f;
    static constexpr float kRoutineDelay = 0.1f;
    static constexpr float kGamePanelDelay = 0.3f;
    // A sixteenth of a picture a frame: all six are painted 1.7 s into the two-second bar.
    static constexpr int kPictureRowsPerFrame = 18;

    ::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    bool IsShown() const override;

    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

    void ShowPromo();
    // Where the loaded player starts: the tutorial while its witches remain, else the hub.
    WorldType StartWorld() const;

private:
    engine::Routine WorldRoutine();
    engine::Routine PlayerRoutine();
    engine::Routine PrepareWhileLoadingRoutine();
    engine::Routine FinalRoutine();
    engine::Routine BehindTheBarRoutine();
    bool PlayerPresent() const;
    void SetMainCameraEnabled(bool enabled);
};
