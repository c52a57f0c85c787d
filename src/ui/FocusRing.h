#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine

// The keyboard's and the gamepad's way through an open panel: the direction keys (arrows, D-pad)
// step a visible frame over the panel's stops, top to bottom, and the submit key (Enter, Space, the
// south button) presses the focused stop's button as a tap would. Of several panels open at once the
// one opened last has the keys. The frame shows only to whoever steers by keys: it stays hidden from
// each opening until a key moves or presses in the panel, and hides again on a tap or a click; the
// keys work the same either way (the first arrow both shows the frame and steps it). A panel
// derives from it and says when it is open and what its stops are.
class FocusRing : public engine::Component {
public:
    struct Stop {
        engine::Node* node = nullptr;      // what the frame surrounds
        engine::Button* button = nullptr;  // what the submit key presses
    };

    // The frame drawn round the focused stop; it is moved into whatever has the focus.
    engine::Node* focusFrame = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The focused stop, an index into the panel's stops.
    int Focus() const { return focus; }
    // What the focus frame surrounds now (null while it is hidden: the panel closed, or no key used
    // in it since it opened or since the last tap).
    const engine::Node* Focused() const;
    // The ring that has the keys in `scene`: open at the end of the last frame and opened after every
    // other open one (null when none is open). Read from the last frame, so a panel that closes on a
    // key does not hand that same key to the one below it.
    static const FocusRing* Top(const engine::Scene& scene);

protected:
    // Whether the panel is open with its stops in place (what a tap could reach); fills `out` then.
    virtual bool GatherStops(std::vector<Stop>& out) = 0;
    // The stop every opening starts on.
    virtual int FirstStop() const { return 0; }
    // Left and right (x is -1 or 1): nothing unless the panel gives them a meaning.
    virtual void Sideways(int x) { (void)x; }
    void SetFocus(int stop) { focus = stop; }
    // A key that opens the panel shows the frame at once.
    void ShowFrame() { keysUsed = true; }

private:
    void Navigate(int x, int y);
    void Submit();
    void PointerPressed() { keysUsed = false; }
    // Open and the one with the keys, with `stops` gathered.
    bool HasKeys();
    void SetOpen(bool value);

    int focus = 0;
    bool isOpen = false;
    bool keysUsed = false;  // the frame shows
    std::vector<Stop> stops;
    static inline std::vector<const FocusRing*> openRings;  // in the order they opened
};
