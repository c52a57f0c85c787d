#pragma once

#include <vector>

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "ui/UIPanelType.h"

class IInterfacePanel;

// The panel switcher: shows a panel by type, alone (hiding the others) or along with what is shown.
class UIController : public engine::Component {
public:
    // Every registered panel in registration order; it only grows while a game runs.
    static inline std::vector<IInterfacePanel*> InterfacePanels;

    static inline engine::Hook<UIPanelType> ShowUIPanelAloneAction;
    static inline engine::Hook<UIPanelType> ShowUIPanelAlongAction;

    void OnEnable() override;
    void OnDisable() override;

    void ShowPanelAlone(UIPanelType type);
    void ShowPanelAlong(UIPanelType type);

private:
    static IInterfacePanel* FirstOfType(UIPanelType type);
};
