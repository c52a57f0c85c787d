/*
 * Turns requests raised on two static hooks into calls on the panels that registered through Init.
 * The first registered panel of a type answers for it, so the order of registration decides
 * between panels that share one.
 */
#include "ui/UIController.h"

#include "ui/IInterfacePanel.h"

void IInterfacePanel::Init() {
    UIController::InterfacePanels.push_back(this);
}

void UIController::OnEnable() {
    ShowUIPanelAloneAction.Add(this, &UIController::ShowPanelAlone);
    ShowUIPanelAlongAction.Add(this, &UIController::ShowPanelAlong);
}

void UIController::OnDisable() {
    ShowUIPanelAloneAction.Remove(this, &UIController::ShowPanelAlone);
    ShowUIPanelAlongAction.Remove(this, &UIController::ShowPanelAlong);
}

IInterfacePanel* UIController::FirstOfType(UIPanelType type) {
    for (IInterfacePanel* panel : InterfacePanels) {
        if (panel->UIPanelType() == type) return panel;
    }
    return nullptr;
}

void UIController::ShowPanelAlone(UIPanelType type) {
    // The requested panel is shown before the others hide; later panels of the same type stay as
    // they are.
    if (IInterfacePanel* panel = FirstOfType(type)) panel->Show();
    // Counting by index and reading the size each turn keeps the loop valid if a panel registers
    // during a Hide, where growth could invalidate iterators.
    for (std::size_t i = 0; i < InterfacePanels.size(); ++i) {
        if (InterfacePanels[i]->UIPanelType() != type) InterfacePanels[i]->Hide();
    }
}

void UIController::ShowPanelAlong(UIPanelType type) {
    if (IInterfacePanel* panel = FirstOfType(type)) panel->Show();
}
