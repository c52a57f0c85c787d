#pragma once

#include <deque>

#include "core/ResourceType.h"
#include "persistence/CagePrisoners.h"

// The saved state of one hub cage. Prisoner entries are kept in a deque so that an entry handed out
// by GetCagePrisoners stays valid when later kinds are added.
class PlayerCage {
public:
    int CageID = 0;
    std::deque<::CagePrisoners> CagePrisoners;  // one entry per witch kind ever put in
    int TotalLoaded = 0;                        // only grows

    void AddPrisoner(ResourceType resourceType);
    void RemovePrisoner(ResourceType resourceType);
    // Finds or creates the entry of that kind.
    ::CagePrisoners& GetCagePrisoners(ResourceType resourceType);
    int CurrencyLoadedCount() const;
};
