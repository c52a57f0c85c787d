/*
 * Builds a row of three zones with real controllers, cages and buy spots, and checks what owning,
 * paying for and reloading a zone does to the scene and the save. SetUp wires the scene, lets
 * Saved() edit the player record, and then raises PlayerLoadedAction, after which the zones show
 * what the record says. A test acts by raising the interaction event of one zone's buy spot, which
 * pays for the next zone in the row. It then compares the record, the coin count, the active flags
 * of nodes and the coin flights. Record edits made inside a test reach the price rectangles only
 * after a reload such as LevelStartAction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubTestRig.h"
#include "content/FloorZoneContent.h"
#include "core/GameManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/BarEventZoneCircle.h"
#include "hub/Cage.h"
#include "hub/DottenRectangleZone.h"
#include "hub/HorizontalGrid.h"
#include "hub/IPlayerEnviroment.h"
#include "hub/Zone.h"
#include "hub/ZonesController.h"
#include "persistence/PlayerZone.h"
#include "resources/ResourcesStorage.h"

namespace {

using hub_test::HubTestRig;

// A saveable object that only counts how often its zone loads it.
class CountingEnviroment : public engine::Component, public IPlayerEnviroment {
public:
    int loads = 0;

    // Registration hangs on Awake, so an object under a container that was never switched on stays
    // unknown to its zone.
    void Awake() override { Init(); }
    bool IsLoaded() const override { return isLoaded; }
    void SetIsLoaded(bool loaded) override { isLoaded = loaded; }
    ::Zone* ParentZone() const override { return parentZone; }
    void SetParentZone(::Zone* zone) override { parentZone = zone; }
    // Dereferences the parent without a check, so SetParentZone must have run before the node
    // wakes.
    void Init() override { parentZone->AddPlayerEnviroment(*this); }
    // Counts even when the object is loaded already, so a zone that loads twice shows up as 2.
    void Load() override {
        ++loads;
        isLoaded = true;
    }

private:
    bool isLoaded = false;
    ::Zone* parentZone = nullptr;
};

// Records the resource flights that a payment starts. The listener captures this, so the object
// has to stay where it was constructed.
struct Flights {
    int coins = 0;
    engine::Node* target = nullptr;
    Flights() {
        ResourcePoolController::PlayResourceMoveWithJumpAction.AddListener(
            this, [this](glm::vec3, engine::Node* to, ResourceType type, ResourcePoolController::Callback,
                         bool, float) {
                // Adds one per flight and not per coin paid: a payment of 50 coins shows up here
                // as 20.
                coins += type == ResourceType::Coin ? 1 : 0;
                // Each flight overwrites the target, whatever its resource type, so only the last
                // one can be checked.
                target = to;
            });
    }
};

// The pieces of one zone as the tests look at them.
struct ZoneParts {
    // The pointers here own nothing; the nodes and components belong to the scene.
    Zone* zone = nullptr;
    engine::Node* container = nullptr;
    engine::Node* buyZone = nullptr;
    engine::Node* impassWall = nullptr;
    engine::Node* blockDoor = nullptr;
    DottenRectangleZone* rectangle = nullptr;
    engine::Text* label = nullptr;
    engine::Image* icon = nullptr;
    CountingEnviroment* content = nullptr;
    Cage* cage = nullptr;
};

// A chain of three cage zones in a row: zone 0 owned from the start, 1 and 2 for sale, price 100
// each. Each holds a counting object and a small real cage in its content.
struct ZoneChainFixture : ::testing::Test {
    static constexpr int kZones = 3;

    HubTestRig rig;
    ZonesController* controller = nullptr;
    std::vector<ZoneParts> parts;
    // Declared after rig, so it is constructed once the rig stands and destroyed before it.
    Flights flights;

    void SetUp() override {
        // Sized before any zone is built, because BuildZone holds a reference into this vector
        // while it works.
        parts.resize(kZones);
        DependencyContainer& registry = rig.Registry();
        rig.scene.Instantiate(
            [&](engine::Node& hub) {
                controller = &hub.AddComponent<ZonesController>();
                controller->dependencyContainerSO = &registry;
                ZoneSet fire;
                // The empty Fire set comes first, so the Cage set sits at index 1 and a lookup
                // that ignored the type would return the wrong set.
                fire.ZoneType = ZoneType::Fire;
                controller->zones.push_back(fire);
                ZoneSet chain;
                chain.ZoneType = ZoneType::Cage;
                for (int id = 0; id < kZones; ++id)
                    chain.Zones.push_back(BuildZone(hub, id));
                // push_back copies the set, so its zone list has to be complete by now.
                controller->zones.push_back(chain);
            },
            rig.root, "Zones");
        // The record must be edited between building the zones and PlayerLoadedAction; a later
        // edit would miss the first read.
        Saved();
        GameManager::PlayerLoadedAction.Raise();
    }
    // What the loaded player record says before the zones first read it.
    virtual void Saved() {}

    Zone* BuildZone(engine::Node& hub, int id) {
        DependencyContainer& registry = rig.Registry();
        ZoneParts& p = parts[static_cast<std::size_t>(id)];
        engine::Node& node = hub.CreateChild("Zone" + std::to_string(id));
        // Puts the zones 8 units apart, at x = -8, 0 and 8 for ids 0, 1 and 2.
        node.SetPosition({-8.0f + 8.0f * static_cast<float>(id), 0.0f, 8.0f});
        p.container = &node.CreateChild("Container");
        // Switched off before any content is added, so the content wakes and registers only when
        // the zone opens its container.
        p.container->SetActive(false);
        p.buyZone = &node.CreateChild("BuyZone");
        p.buyZone->SetLocalPosition({3.0f, 0.0f, -2.0f});
        BarEventZoneCircle& buySpot =
            FloorZoneContent::Build(p.buyZone->CreateChild("Spot"), registry, 1.0f,
                                    {engine::Color::White(), engine::Color::White()}, false);
        p.impassWall = &node.CreateChild("ImpassWall");
        p.blockDoor = &node.CreateChild("BlockDoor");
        engine::Node& rectangleNode = node.CreateChild("Rectangle");
        p.rectangle = &rectangleNode.AddComponent<DottenRectangleZone>();
        p.icon = &rectangleNode.CreateChild("Icon").AddComponent<engine::Image>();
        p.label = &rectangleNode.CreateChild("Count").AddComponent<engine::Text>();
        p.rectangle->iconResource = p.icon;
        p.rectangle->countText = p.label;
        p.rectangle->PointMoveResources = &rectangleNode.CreateChild("CoinTarget");

        p.zone = &node.AddComponent<Zone>();
        p.zone->playerStorageSO = &rig.assets.playerStorage;
        p.zone->dependencyContainerSO = &registry;
        p.zone->resourcesStorageSO = &rig.assets.resourcesStorage;
        p.zone->gameStorageSO = &rig.assets.gameStorage;
        p.zone->ID = id;
        p.zone->ZoneType = ZoneType::Cage;
        // Zone 0 alone is owned without a purchase; the other two depend on their records.
        p.zone->defaultPurchased = id == 0;
        p.zone->container = p.container;
        p.zone->buyZone = p.buyZone;
        p.zone->impassWall = p.impassWall;
        p.zone->blockDoorCollider = p.blockDoor;
        p.zone->DottenRectangle = p.rectangle;
        // The spot stands in this zone but sells the next one, so zone 2's spot has nothing to
        // sell.
        p.zone->eventZone = &buySpot;

        p.content = &p.container->CreateChild("Content").AddComponent<CountingEnviroment>();
        // Set while the container is still off, since Init needs the parent as soon as the object
        // wakes.
        p.content->SetParentZone(p.zone);
        engine::Node& cageNode = p.container->CreateChild("Cage");
        auto& grid = cageNode.AddComponent<HorizontalGrid>();
        grid.gridPoints.push_back(std::make_unique<GridPoint>(cageNode.CreateChild("Spot")));
        p.cage = &cageNode.AddComponent<Cage>();
        p.cage->dependencyContainerSO = &registry;
        p.cage->playerStorageSO = &rig.assets.playerStorage;
        p.cage->CageID = id;
        p.cage->horizontalGrid = &grid;
        p.cage->SetParentZone(p.zone);
        return p.zone;
    }

    // Returns a reference, so calling Config on it edits the save itself.
    PlayerZone& Record(int id) { return rig.Record().PlayerWorld.GetZoneData(id, ZoneType::Cage); }
    int Coins() { return rig.Inventory().GetResourceCount(ResourceType::Coin); }
    // Adds the difference, which may be negative: going from 130 coins to 0 adds -130.
    void SetCoins(int coins) { rig.Inventory().AddResource(ResourceType::Coin, coins - Coins()); }
    // Takes the zone the player stands in, not the one being bought: Pay(0) puts coins into zone
    // 1.
    void Pay(int fromZone) {
        parts[static_cast<std::size_t>(fromZone)].zone->eventZone->OnInteractedAction.Raise();
    }
};

// Checks the state right after SetUp, with an empty save and the tutorial still open. Zone 0 shows
// its content, but nothing is for sale, so walls and doors stay shut.
TEST_F(ZoneChainFixture, BeforeTheTutorialEndsOnlyOwnedContentAndClosedDoorsShow) {
    ASSERT_FALSE(rig.assets.playerStorage.IsTutorialCompleted());
    const ZoneParts& owned = parts[0];
    EXPECT_TRUE(owned.container->ActiveSelf());
    EXPECT_FALSE(owned.buyZone->ActiveSelf()) << "no buy spot before the tutorial is completed";
    EXPECT_TRUE(owned.blockDoor->ActiveSelf()) << "without a buy spot the door to zone 1 is blocked";
    EXPECT_TRUE(owned.impassWall->ActiveSelf());
    EXPECT_FALSE(parts[1].rectangle->GetNode().ActiveSelf()) << "no price rectangle either";
    for (int id = 1; id < kZones; ++id) {
        const ZoneParts& locked = parts[static_cast<std::size_t>(id)];
        EXPECT_FALSE(locked.container->ActiveSelf());
        EXPECT_FALSE(locked.buyZone->ActiveSelf());
        EXPECT_FALSE(locked.rectangle->GetNode().ActiveSelf());
    }
    EXPECT_FALSE(parts[2].blockDoor->ActiveSelf()) << "the last zone has no door to block";
    EXPECT_TRUE(parts[2].impassWall->ActiveSelf()) << "the chain ends here";

    EXPECT_EQ(parts[0].content->loads, 1);
    EXPECT_TRUE(parts[0].cage->IsLoaded());
    EXPECT_EQ(parts[1].content->loads, 0) << "content of zones not owned never registers";
    EXPECT_TRUE(parts[1].zone->PlayerEnviroments().empty());
    // The cage list holds zone 0's cage alone, because the cages of zones 1 and 2 sit in
    // containers that are still off.
    EXPECT_EQ(rig.locations->LocationCages(), std::vector<Cage*>{parts[0].cage});

    const Zone& zone = *parts[1].zone;
    EXPECT_EQ(zone.PrevZone(), parts[0].zone);
    EXPECT_EQ(zone.NextZone(), parts[2].zone);
    EXPECT_EQ(rig.Registry().ZonesController, controller);
    // Compares addresses: the lookup has to return the controller's own set and not a copy.
    EXPECT_EQ(controller->GetZoneSet(ZoneType::Fire), &controller->zones[0]);
    EXPECT_EQ(controller->GetZoneSet(ZoneType::Cage), &controller->zones[1]);
}

TEST_F(ZoneChainFixture, ADefaultZoneIsOwnedWhateverItsRecordSays) {
    // Writes a record that contradicts defaultPurchased: 40 coins collected and not owned.
    // LoadData must turn it into owned with 0 collected.
    Record(0).Config(40, false);
    parts[0].zone->LoadData();
    EXPECT_TRUE(Record(0).Purchased);
    EXPECT_EQ(Record(0).Collected, 0);
    EXPECT_TRUE(parts[0].container->ActiveSelf());
    EXPECT_EQ(parts[0].content->loads, 1) << "loaded once, not on every reload";
}

// Follows one part payment against a price of 100: 30 are saved, so 70 are missing; paying 50
// makes 80 collected and leaves 20.
TEST_F(ZoneChainFixture, APartPaymentIsSavedAndTheRectangleCountsDownToWhatIsMissing) {
    Record(1).Config(30, false);
    // The record changed after the first load, so the zones must reload before the rectangle can
    // show 70.
    GameManager::LevelStartAction.Raise();
    rig.StepSeconds(1.0);
    ASSERT_EQ(parts[1].rectangle->Count(), 70);
    ASSERT_EQ(parts[1].label->text, "x70");
    SetCoins(50);

    Pay(0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Record(1).Collected, 80);
    EXPECT_FALSE(Record(1).Purchased);
    // Fewer coins fly than are paid: 20 flights stand for 50 coins.
    EXPECT_EQ(flights.coins, 20);
    EXPECT_EQ(flights.target, parts[1].rectangle->PointMoveResources);
    EXPECT_EQ(rig.notices.shown.size(), 0u);

    // The count runs down over time. After 0.3 s it must lie strictly between 70 and 20, and after
    // another 0.3 s plus one step it must have arrived at 20.
    rig.StepSeconds(0.3);
    const int midway = parts[1].rectangle->Count();
    EXPECT_LT(midway, 70);
    EXPECT_GT(midway, 20);
    rig.StepSeconds(0.3 + HubTestRig::kDt);
    EXPECT_EQ(parts[1].rectangle->Count(), 20);
    EXPECT_EQ(parts[1].label->text, "x20");
    EXPECT_FALSE(parts[1].container->ActiveSelf());
    EXPECT_EQ(parts[1].icon->sprite,
              rig.assets.resourcesStorage.Resources.GetResource(ResourceType::Coin)->Icon->Name());
}

TEST_F(ZoneChainFixture, PayingTheRestBuysTheZoneSwitchesItOnAndLoadsItsContentOnce) {
    // No reload follows this edit, yet only 70 coins are taken below, so the payment goes by the
    // record and not by the number on the rectangle.
    Record(1).Config(30, false);
    SetCoins(200);

    Pay(0);
    EXPECT_EQ(Coins(), 130) << "only the missing 70 are taken";
    EXPECT_TRUE(Record(1).Purchased);
    EXPECT_EQ(Record(1).Collected, 0);
    // The number of flights comes from GetDropCount, so the test holds if that rule changes.
    EXPECT_EQ(flights.coins, DependencyContainer::GetDropCount(70));
    EXPECT_TRUE(parts[1].container->ActiveSelf());
    EXPECT_EQ(parts[1].content->loads, 1);
    EXPECT_TRUE(parts[1].cage->IsLoaded());
    EXPECT_EQ(rig.locations->LocationCages(), (std::vector<Cage*>{parts[0].cage, parts[1].cage}));
    EXPECT_FALSE(parts[0].impassWall->ActiveSelf()) << "zone 1 is open now";
    EXPECT_FALSE(parts[0].blockDoor->ActiveSelf());
    // Zone 1 is now the last owned zone and takes over the closed wall and blocked door that zone
    // 0 had before.
    EXPECT_TRUE(parts[1].impassWall->ActiveSelf());
    EXPECT_TRUE(parts[1].blockDoor->ActiveSelf());

    // Makes the zones read their records again; the load counters must stay at 1.
    GameManager::LevelStartAction.Raise();
    EXPECT_EQ(parts[1].content->loads, 1) << "reloading does not load again";
    EXPECT_EQ(parts[0].content->loads, 1);
    rig.StepSeconds(1.0);
    EXPECT_EQ(parts[2].rectangle->Count(), 100) << "zone 2 is the one for sale now";
}

TEST_F(ZoneChainFixture, PaymentsThatCannotBuyAnythingTakeNothing) {
    // A null notice means that no notice may appear; a null log means that the log is not checked.
    struct Case {
        const char* name;
        int fromZone;
        int coins;
        const char* notice;
        const char* log;
    };
    // The cases share one fixture and run in this order. The last one marks zone 1 as owned for
    // good, so it has to come after the case without coins, which needs zone 1 still for sale.
    const Case cases[] = {
        {"no coins", 0, 0, "NO MONEY", nullptr},
        {"no next zone", 2, 500, nullptr, "no zone to pay for"},
        {"next zone owned already", 0, 500, nullptr, "already owned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "next zone owned already") Record(1).Config(0, true);
        SetCoins(c.coins);
        // Clears what the case before left behind, so the counts below belong to this case alone.
        flights.coins = 0;
        rig.notices.shown.clear();
        rig.notices.refusals = 0;
        // Read after the Config above, so it holds the value the payment must leave untouched.
        const int collectedBefore = Record(1).Collected;
        hub_test::LogCapture log;

        Pay(c.fromZone);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Record(1).Collected, collectedBefore);
        EXPECT_EQ(Record(2).Collected, 0);
        EXPECT_FALSE(Record(2).Purchased);
        EXPECT_EQ(flights.coins, 0);
        if (c.notice != nullptr) {
            ASSERT_EQ(rig.notices.shown.size(), 1u);
            EXPECT_EQ(rig.notices.shown[0].text, c.notice);
            EXPECT_EQ(rig.notices.shown[0].color, rig.assets.gameStorage.GameParameters().ColorWarrning);
            // The notice floats 2 units above the buy spot. Zone 0 is fixed here because the one
            // case with a notice pays from there.
            EXPECT_EQ(rig.notices.shown[0].position,
                      parts[0].buyZone->Position() + glm::vec3(0.0f, 2.0f, 0.0f));
        } else {
            EXPECT_TRUE(rig.notices.shown.empty());
        }
        EXPECT_EQ(rig.notices.refusals, c.notice != nullptr ? 1 : 0);
        if (c.log != nullptr) {
            EXPECT_EQ(log.Count(c.log), 1);
        }
    }
}

// The visits add up to exactly the price: 40, then 75, then 100. Collected follows the sum until
// the purchase resets it to 0.
TEST_F(ZoneChainFixture, SeveralVisitsPayAZoneOff) {
    const int visits[] = {40, 35, 25};
    int paid = 0;
    for (int coins : visits) {
        SetCoins(coins);
        Pay(0);
        paid += coins;
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(Record(1).Collected, paid < 100 ? paid : 0);
    }
    EXPECT_TRUE(Record(1).Purchased);
    EXPECT_TRUE(parts[1].container->ActiveSelf());
}

// Starts from a save in which zone 1 is owned and zone 2 has 10 of its 100 coins. The override
// works because SetUp calls Saved() before the zones first read the record.
struct SavedChainFixture : ZoneChainFixture {
    void Saved() override {
        Record(1).Config(0, true);
        Record(2).Config(10, false);
    }
};

TEST_F(SavedChainFixture, TheFirstLoadReadsEveryNeighbourFromTheSaveWhateverTheOrder) {
    // Zone 0 loads first and must already see zone 1 as owned.
    EXPECT_FALSE(parts[0].impassWall->ActiveSelf());
    EXPECT_FALSE(parts[0].blockDoor->ActiveSelf());
    EXPECT_TRUE(parts[1].container->ActiveSelf());
    EXPECT_EQ(parts[1].content->loads, 1);
    EXPECT_TRUE(parts[1].impassWall->ActiveSelf());
    EXPECT_FALSE(parts[2].container->ActiveSelf());
    rig.StepSeconds(1.0);
    // 100 minus the 10 already saved. No LevelStartAction is needed, as the record was in place
    // before the first load.
    EXPECT_EQ(parts[2].rectangle->Count(), 90);
    // Loading and looking at neighbours must reuse the records made in Saved() and not add second
    // ones.
    EXPECT_EQ(rig.Record().PlayerWorld.PlayerZones().size(), 3u) << "one record per zone";
}

}  // namespace
