#pragma once

class Zone;

// A saveable object inside a purchasable zone (cage, pillar, guard). It registers with its zone when
// created; the zone loads it once its content is switched on.
class IPlayerEnviroment {
public:
    virtual ~IPlayerEnviroment() = default;

    virtual bool IsLoaded() const = 0;
    virtual void SetIsLoaded(bool loaded) = 0;
    virtual ::Zone* ParentZone() const = 0;
    virtual void SetParentZone(::Zone* zone) = 0;
    // Registers with the parent zone.
    virtual void Init() = 0;
    // Reads the saved state and starts.
    virtual void Load() = 0;
};
