#pragma once

#include "ui/UIPanelType.h"

// A full-screen panel that the panel manager shows by type.
class IInterfacePanel {
public:
    virtual ~IInterfacePanel() = default;

    virtual ::UIPanelType UIPanelType() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Adds the panel to the manager's list; every panel calls it when it is created.
    virtual void Init();
    // Whether the panel's visible root is shown now (for the run report and tests).
    virtual bool IsShown() const = 0;
};
