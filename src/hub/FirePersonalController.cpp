/*
 * Keeps a growing pool of fire staff and puts as many of them to work as the upgradable property
 * asks for. Loading the player and upgrading that property both end in LoadPersons, which compares
 * the wanted number with the members already busy and pairs a free post with a free member for
 * each one lacking. Posts and members both carry a busy mark, so a repeated call hires only the
 * shortfall.
 */
#include "hub/FirePersonalController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "hub/FirePersonal.h"
#include "hub/GridPoint.h"
#include "hub/HorizontalGrid.h"
#include "upgrades/UIUpgradeBuild.h"

// A missing reference is only logged here; LoadPersons tests the same three again and returns
// before it uses them. Without a template the loop at the end adds nobody to the pool.
void FirePersonalController::Awake() {
    if (gameStorageSO == nullptr)
        engine::Log::Error("FirePersonalController has no configuration; nobody is hired");
    if (horizontalGrid == nullptr) engine::Log::Error("FirePersonalController has no posts; nobody is hired");
    if (!staffTemplate) engine::Log::Error("FirePersonalController has no staff template; nobody is hired");
    if (priorityList.empty())
        engine::Log::Warning(
            "FirePersonalController has no avoidance priorities; staff keep their agent's own");
    tempList.reserve(priorityList.size());
    for (int i = 0; i < poolSize; ++i)
        CreateFirePersona();
}

void FirePersonalController::OnEnable() {
    GameManager::PlayerLoadedAction.Add(this, &FirePersonalController::LoadPersons);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Add(this, &FirePersonalController::UpgradeCount);
}

void FirePersonalController::OnDisable() {
    GameManager::PlayerLoadedAction.Remove(this, &FirePersonalController::LoadPersons);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Remove(this, &FirePersonalController::UpgradeCount);
}

void FirePersonalController::UpgradeCount(PlayerPropertyType type) {
    if (type == PlayerPropertyType::FirePerson) LoadPersons();
}

void FirePersonalController::LoadPersons() {
    if (gameStorageSO == nullptr || horizontalGrid == nullptr || !staffTemplate) return;
    const int wanted =
        gameStorageSO->GameParameters().Balance.GetCurrencyProprtyValue(PlayerPropertyType::FirePerson);
    // With 3 wanted and 1 busy, two rounds follow. When enough are busy already, need is zero or
    // negative and the loop does not run.
    const int need = wanted - Count();
    for (int i = 0; i < need; ++i) {
        // The post first: a member without one is not hired at all.
        GridPoint* post = horizontalGrid->GetFreePoint();
        if (post == nullptr) {
            if (!warnedPosts) {
                engine::Log::Warning("FirePersonalController: " + std::to_string(wanted) +
                                     " fire staff wanted but only " + std::to_string(horizontalGrid->Size()) +
                                     " posts; the others are not hired");
                warnedPosts = true;
            }
            return;
        }
        FirePersonal* person = GetFreePersona();
        if (person == nullptr) return;
        // The post is marked only once a member is in hand, so a failed creation does not use up a
        // post. It has to be marked before the next round, or GetFreePoint could draw it again.
        post->SetBusy(true);
        engine::Node& node = person->GetNode();
        if (post->PointTransform != nullptr) node.SetPosition(post->PointTransform->Position());
        node.SetEulerAngles(FirePersonal::kPostEuler);
        person->Prepare(*post);
    }
}

// The member is not marked here: until it turns busy, another call returns the same one.
FirePersonal* FirePersonalController::GetFreePersona() {
    for (FirePersonal* person : firePersonals) {
        if (!person->IsBusy()) return person;
    }
    return CreateFirePersona();
}

FirePersonal* FirePersonalController::CreateFirePersona() {
    if (!staffTemplate) return nullptr;
    engine::Node& copy = GetScene().Instantiate(staffTemplate, &GetNode(), "FirePersonal");
    auto* person = copy.GetComponentInChildren<FirePersonal>();
    if (person == nullptr) {
        engine::Log::Error("FirePersonalController: the staff template has no FirePersonal");
        GetScene().Destroy(copy);
        return nullptr;
    }
    // The priority is drawn before the newcomer joins firePersonals, so the value its agent came
    // with does not count as taken.
    if (const std::optional<int> priority = GetFreePriority()) person->SetPersonPriority(*priority);
    person->Reserve();
    firePersonals.push_back(person);
    return person;
}

std::optional<int> FirePersonalController::GetFreePriority() {
    if (priorityList.empty()) return std::nullopt;
    tempList.clear();
    for (int priority : priorityList) {
        // With priorities 0 to 6 and members holding 0, 2 and 5, tempList ends up as 1, 3, 4 and
        // 6. The whole pool is searched, so members not yet hired hold their priorities too.
        const bool taken =
            std::any_of(firePersonals.begin(), firePersonals.end(),
                        [priority](const FirePersonal* p) { return p->PriorityAgent() == priority; });
        if (!taken) tempList.push_back(priority);
    }
    if (tempList.empty()) {
        if (!warnedPriorities) {
            engine::Log::Warning(
                "FirePersonalController: more fire staff than avoidance priorities; some share one");
            warnedPriorities = true;
        }
        // Refilling from the full list means the draw below has something to pick from.
        tempList = priorityList;
    }
    return tempList[static_cast<std::size_t>(GetScene().Rng().Range(0, static_cast<int>(tempList.size())))];
}

int FirePersonalController::Count() const {
    return static_cast<int>(std::count_if(firePersonals.begin(), firePersonals.end(),
                                          [](const FirePersonal* p) { return p->IsBusy(); }));
}
