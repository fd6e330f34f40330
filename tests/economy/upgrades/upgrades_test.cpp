// Upgrades bought with coins, the round reward they change, the buttons that sell them and the
// counter that counts a reward up into the balance.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "economy/currency/coin_counter.h"
#include "economy/currency/currency_provider.h"
#include "economy/currency/wallet_ui.h"
#include "economy/upgrades/economy_config.h"
#include "economy/upgrades/upgrade_button.h"
#include "frame/container/app_container.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_database.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/report/event_report.h"
#include "platform/ui/pointer_event_data.h"
#include "utils/values/mapping_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

using namespace Modules::Currency;
using testing_support::HeadlessEngine;
using testing_support::TempDir;

namespace {

// A small economy: rewards 10, 20 then +50% a level; a reward upgrade of prices 30, 60 (at most 2
// levels) doubling the reward at level 1; a speed upgrade of one price, 40.
struct Economy {
    // Members are destroyed in reverse order, so the directory outlasts the engine that loads from
    // it, and the wallets go before the engine whose store they use.
    TempDir dir;
    std::unique_ptr<HeadlessEngine> engine;
    // Points at ownWallets, which holds the ownership.
    WalletsFacade* wallets = nullptr;
    std::unique_ptr<WalletsFacade> ownWallets;
    // Refers to the asset held by the engine's database, so it is valid only while the engine
    // lives.
    EconomyConfig* config = nullptr;

    Economy() {
        Table("reward", "10, 20", 1.5f);
        Table("reward_prices", "30, 60", 1.0f);
        Table("reward_effects", "1, 2, 3", 1.0f);
        Table("speed_prices", "40", 1.0f);
        Table("speed_effects", "1, 1.1", 1.0f);
        dir.Write("assets/reward_upgrade.json", R"({"type": "Upgrade", "fields": {"_saveKey": "up_reward",
            "_effectName": "coins",
            "_prices": {"asset": "reward_prices.json"}, "_effects": {"asset": "reward_effects.json"},
            "_maxLevel": 2}})");
        dir.Write("assets/speed_upgrade.json", R"({"type": "Upgrade", "fields": {"_saveKey": "up_speed",
            "_prices": {"asset": "speed_prices.json"}, "_effects": {"asset": "speed_effects.json"}}})");
        dir.Write("assets/economy.json", R"({"type": "EconomyConfig", "fields": {
            "_roundReward": {"asset": "reward.json"}, "_rewardUpgrade": {"asset": "reward_upgrade.json"},
            "_speedUpgrade": {"asset": "speed_upgrade.json"}}})");
        engine = std::make_unique<HeadlessEngine>(platform::EngineConfig{dir.Str(), {}});
        auto& types = (*engine)->Types();
        types.Register<Modules::Utils::UpgradableValue>();
        types.Register<Upgrade>();
        types.Register<EconomyConfig>();
        config = &(*engine)->Assets().Load<EconomyConfig>("economy.json");
        ownWallets = std::make_unique<WalletsFacade>(3, (*engine)->Prefs());
        wallets = ownWallets.get();
    }
    void Table(const std::string& name, const std::string& values, float rate) {
        dir.Write("assets/" + name + ".json", R"({"type": "UpgradableValue", "fields": {"_values": [)" +
                                                  values + R"(], "_valueIncreaseRate": )" +
                                                  std::to_string(rate) + "}}");
    }
    platform::IPreferenceStore& Prefs() { return (*engine)->Prefs(); }
    const Upgrade& Reward() { return *config->RewardUpgrade(); }
};

} // namespace

// The price is looked up by the current level: 100 - 30 = 70 for the first purchase, 70 - 60 = 10
// for the second. A refused purchase must leave both the balance and the level alone.
TEST(Upgrades, APurchaseTakesThePriceOfTheNextLevelAndStoresTheLevelUntilNoneIsLeft) {
    Economy eco;
    eco.wallets->Player().SetAmount(100);
    EXPECT_EQ(eco.Reward().Level(eco.Prefs()), 0);
    EXPECT_TRUE(eco.Reward().TryBuy(eco.Prefs(), *eco.wallets));
    EXPECT_EQ(eco.wallets->Player().Amount(), 70);
    EXPECT_EQ(eco.Prefs().GetInt("up_reward"), 1);
    EXPECT_TRUE(eco.Reward().TryBuy(eco.Prefs(), *eco.wallets));
    EXPECT_EQ(eco.wallets->Player().Amount(), 10);
    EXPECT_TRUE(eco.Reward().IsMaxed(2));
    // Far more than any price, so the refusal below can only come from the level limit and not
    // from the balance.
    eco.wallets->Player().SetAmount(1000);
    EXPECT_FALSE(eco.Reward().TryBuy(eco.Prefs(), *eco.wallets)) << "the last level is bought";
    EXPECT_EQ(eco.wallets->Player().Amount(), 1000);

    const Upgrade& speed = *eco.config->SpeedUpgrade();
    eco.wallets->Player().SetAmount(39);
    EXPECT_FALSE(speed.TryBuy(eco.Prefs(), *eco.wallets)) << "one coin short";
    EXPECT_EQ(eco.wallets->Player().Amount(), 39);
    EXPECT_EQ(speed.Level(eco.Prefs()), 0);
    // Written past the upgrade straight into the store, as a damaged save would be.
    eco.Prefs().SetInt("up_speed", -3);
    EXPECT_EQ(speed.Level(eco.Prefs()), 0) << "a level below 0 in the store reads as none";
}

TEST(Upgrades, TheRoundRewardFollowsTheLevelTableAndTheRewardUpgrade) {
    Economy eco;
    struct Case {
        int level, upgrade, reward;
    };
    // Levels 0 and 1 come from the table; beyond it each level multiplies by 1.5, so level 2 is 20
    // * 1.5 = 30 and level 3 is 30 * 1.5 = 45. The upgrade's effect multiplies the result: 10 * 2
    // = 20 at upgrade level 1, and 20 * 3 = 60 at upgrade level 2.
    for (const Case c :
         {Case{0, 0, 10}, Case{1, 0, 20}, Case{2, 0, 30}, Case{3, 0, 45}, Case{0, 1, 20}, Case{1, 2, 60}}) {
        eco.Prefs().SetInt("up_reward", c.upgrade);
        EXPECT_EQ(eco.config->RoundReward(c.level, eco.Prefs()), c.reward) << c.level << " " << c.upgrade;
    }
    EXPECT_EQ(eco.config->SpeedFactor(eco.Prefs()), 1.0f) << "nothing bought, nothing changes";
    eco.Prefs().SetInt("up_speed", 1);
    EXPECT_FLOAT_EQ(eco.config->SpeedFactor(eco.Prefs()), 1.1f);
}

namespace {

struct Shop : Economy {
    ecs::World world;
    ecs::Systems systems{world};
    UpgradeButton* button = nullptr;
    platform::Image* back = nullptr;
    platform::Text *level = nullptr, *price = nullptr, *effect = nullptr;

    Shop() {
        auto& object = (*engine)->CreateObject("RewardUpgrade");
        back = &object.AddBehaviour<platform::Image>();
        level = &object.AddBehaviour<platform::Text>();
        price = &object.AddBehaviour<platform::Text>();
        effect = &object.AddBehaviour<platform::Text>();
        button = &object.AddBehaviour<UpgradeButton>();
        button->Target = const_cast<Upgrade*>(config->RewardUpgrade());
        button->Back = back;
        button->LevelText = level;
        button->PriceText = price;
        button->EffectText = effect;
        wallets->BindWorld(&world);
        systems.Inject(&engine->Get());
        systems.Inject<WalletsFacade>(wallets);
        systems.Add<UpgradeButtonSystem>();
        systems.Init();
        button->Init(world, world.NewEntity());
    }
    // One frame, then the frame's one-frame components end.
    void Frame() {
        (*engine)->Step(); // the clock moves on one frame
        systems.Run();
        world.DelAll<UpgradeBuyRequest>();
        world.DelAll<CurrencyChangedSignal>();
    }
};

} // namespace

TEST(UpgradeButtons, ShowLevelAndPriceLookDisabledWhileTheBalanceIsShortAndBuyOnAPress) {
    Shop shop;
    // One coin below the first price of 30.
    shop.wallets->Player().SetAmount(29);
    shop.Frame();
    EXPECT_EQ(shop.price->Value(), "30");
    // The label is one above the stored level, so an upgrade never bought reads LV 1.
    EXPECT_EQ(shop.level->Value(), "LV 1");
    EXPECT_FALSE(shop.button->LooksEnabled());
    // Kept by value to compare with the enabled colour after the balance grows.
    const glm::vec4 disabled = shop.back->Color();

    shop.button->OnPointerDown({});
    shop.Frame();
    EXPECT_EQ(shop.wallets->Player().Amount(), 29) << "too poor: nothing bought";

    shop.wallets->Player().SetAmount(95);
    shop.Frame();
    EXPECT_TRUE(shop.button->LooksEnabled()) << "a wallet change redraws the button";
    EXPECT_NE(shop.back->Color(), disabled);

    shop.button->OnPointerDown({});
    shop.Frame();
    // 95 - 30 = 65. The new level and price are read after this same frame, so the system has to
    // buy and redraw within one run; the purchase's own signal is deleted at the end of Frame.
    EXPECT_EQ(shop.wallets->Player().Amount(), 65);
    EXPECT_EQ(shop.level->Value(), "LV 2");
    EXPECT_EQ(shop.price->Value(), "60");
    EXPECT_TRUE(shop.button->LooksEnabled());

    shop.button->OnPointerDown({});
    shop.Frame();
    // 65 - 60 = 5, which also uses up the second and last level.
    EXPECT_EQ(shop.wallets->Player().Amount(), 5);
    EXPECT_EQ(shop.price->Value(), "MAX");
    EXPECT_FALSE(shop.button->LooksEnabled()) << "nothing is left to buy";
}

TEST(UpgradeButtons, SayWhatTheNextLevelGivesAndAllTheUpgradeGivesOnceNothingIsLeft) {
    Shop shop;
    shop.wallets->Player().SetAmount(1000);
    // Effects 1, 2, 3 by level: each level adds the game's coins once more; the last is level 2.
    const std::pair<const char*, const char*> shown[] = {
        {"LV 1", "+100 % coins"}, {"LV 2", "+100 % coins"}, {"LV 3", "+200 % coins"}};
    for (const auto& [level, effect] : shown) {
        shop.Frame();
        EXPECT_EQ(shop.level->Value(), level);
        EXPECT_EQ(shop.effect->Value(), effect) << level;
        shop.button->OnPointerDown({});
    }
}

TEST(UpgradeButtons, AGreyButtonPressedShakesAndSaysHowManyCoinsAreMissingForAWhile) {
    Shop shop;
    std::vector<nlohmann::json> refused;
    (*shop.engine)->Report().SetListener([&](std::string_view line) {
        if (auto event = nlohmann::json::parse(line); event["event"] == "upgrade_refused")
            refused.push_back(event);
    });
    shop.wallets->Player().SetAmount(18);
    shop.Frame();
    ASSERT_FALSE(shop.button->LooksEnabled());
    const glm::vec4 effectColor = shop.effect->Color();
    shop.button->OnPointerDown({});
    shop.Frame();
    EXPECT_EQ(shop.wallets->Player().Amount(), 18) << "nothing bought";
    EXPECT_TRUE(shop.button->Shaking());
    EXPECT_EQ(shop.effect->Value(), "12 coins short") << "the price is 30";
    EXPECT_NE(shop.effect->Color(), effectColor);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["upgrade"], "up_reward");
    EXPECT_EQ(refused[0]["missing"], 12);

    float moved = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        shop.Frame();
        moved = std::max(moved, std::abs(shop.button->GetTransform().LocalPosition().x));
    }
    EXPECT_GT(moved, 3.0f) << "the button swings sideways";
    for (int frame = 0; frame < 90; ++frame)
        shop.Frame();
    EXPECT_FALSE(shop.button->Shaking());
    EXPECT_EQ(shop.button->GetTransform().LocalPosition().x, 0.0f) << "back at rest";
    EXPECT_EQ(shop.effect->Value(), "+100 % coins") << "the note ends, the effect shows again";
    EXPECT_EQ(shop.effect->Color(), effectColor);

    shop.wallets->Player().SetAmount(1000);
    shop.button->OnPointerDown({});
    shop.button->OnPointerDown({});
    shop.Frame();
    shop.button->OnPointerDown({});
    shop.Frame();
    EXPECT_TRUE(shop.button->Shaking()) << "nothing left to buy: refused too";
    EXPECT_EQ(shop.effect->Value(), "+200 % coins") << "no coins are missing";
    EXPECT_EQ(refused.back()["missing"], 0);
}

TEST(UpgradeButtons, APurchaseShowsOnTheBalanceInTheFrameItIsMade) {
    // The shop as the game runs it: the currency group with its wallet display and buttons.
    Economy eco;
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
    eco.Prefs().SetInt("c_wallet_0", 100);
    auto& provider = static_cast<CurrencyProvider&>(
        (*eco.engine)->Assets().Add("currency.json", std::make_unique<CurrencyProvider>()));
    ecs::World world;
    ecs::Systems top{world};
    top.Inject(&eco.engine->Get());
    auto end = std::make_unique<ecs::Systems>(world, "EndFrame");
    top.Add(provider.GetSystems(world, *end, top));
    top.Add(std::move(end));
    top.Init();
    auto& balance = (*eco.engine)->CreateObject("Balance").AddBehaviour<WalletUI>();
    balance.Text = &balance.Owner().AddBehaviour<platform::Text>();
    balance.Init(world, world.NewEntity());
    auto& object = (*eco.engine)->CreateObject("RewardUpgrade");
    auto& button = object.AddBehaviour<UpgradeButton>();
    button.Target = const_cast<Upgrade*>(eco.config->RewardUpgrade());
    button.Init(world, world.NewEntity());
    world.Get<Modules::UICoreECS::UIUpdate>(world.NewEntity()); // the screen was just shown
    top.Run();
    ASSERT_EQ(balance.Text->Value(), "100");

    button.OnPointerDown({});
    top.Run();
    EXPECT_EQ(eco.Prefs().GetInt("c_wallet_0"), 70);
    EXPECT_EQ(balance.Text->Value(), "70");
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
}

TEST(CoinCounter, CountsTheGainUpIntoTheBalanceCoinByCoinEachTimeItIsShown) {
    HeadlessEngine engine;
    WalletsFacade wallets(3, engine->Prefs());
    ecs::World world;
    wallets.BindWorld(&world);
    Modules::Root::ECS::TimeService time;
    // Ten steps of 0.1 s fill the one-second count, so a gain of 20 moves by 2 coins a frame.
    time.DeltaTime = 0.1f;
    ecs::Systems systems{world};
    systems.Inject<WalletsFacade>(&wallets);
    systems.Inject<Modules::Root::ECS::TimeService>(&time);
    systems.Add<CoinCountUpSystem>();
    systems.Init();

    auto& object = engine->CreateObject("Balance");
    auto* counter = &object.AddBehaviour<CoinCounter>(); // no time range: a count takes 1 s
    counter->Text = &object.AddBehaviour<platform::Text>();
    counter->Init(world, world.NewEntity());
    // The balance ends at 70 with the reward still holding 20, and the counter finds its starting
    // number from these two: 70 - 20 = 50.
    wallets.Player().SetAmount(50);
    wallets.AddRoundReward(20);
    wallets.TransitRewardToPlayer(); // as a won round: the balance already holds the reward

    std::vector<std::string> shown;
    int ticks = 0;
    // Two frames more than the ten that count: the first shows the starting number and the last
    // finds the count finished, so neither may tick.
    for (int frame = 0; frame < 12; ++frame) {
        systems.Run();
        shown.push_back(counter->Text->Value());
        ticks += static_cast<int>(world.CountOf<CoinTickSignal>());
        // Cleared every frame so that the sum counts each tick once.
        world.DelAll<CoinTickSignal>();
    }
    EXPECT_EQ(shown.front(), "50") << "from the balance before the reward";
    // Five steps after the first frame: 50 + 5 * 2.
    EXPECT_EQ(shown.at(5), "60");
    EXPECT_EQ(shown.back(), "70");
    EXPECT_EQ(ticks, 10) << "one tick a frame that counted";

    wallets.Player().SetAmount(40); // a purchase: shown at once
    systems.Run();
    EXPECT_EQ(counter->Text->Value(), "40");
    world.DelAll<CoinTickSignal>();

    // Showing it again restarts from the balance less the reward. The reward wallet still holds
    // 20, so the first number is 40 - 20 = 20.
    object.SetActive(false);
    object.SetActive(true); // shown again: counts the gain again
    systems.Run();
    EXPECT_EQ(counter->Text->Value(), "20");
}

TEST(Upgrades, ABalanceOfExactlyThePriceBuysAndThePurchaseIsOneCommit) {
    Economy eco;
    auto& store = static_cast<platform::MemoryPreferenceStore&>(eco.Prefs());
    eco.wallets->Player().SetAmount(30);
    const int commitsBefore = store.SaveCount();
    EXPECT_TRUE(eco.Reward().TryBuy(eco.Prefs(), *eco.wallets)) << "30 coins buy a level of 30";
    EXPECT_EQ(eco.wallets->Player().Amount(), 0);
    EXPECT_EQ(eco.Prefs().GetInt("c_wallet_0", -1), 0);
    EXPECT_EQ(eco.Prefs().GetInt("up_reward"), 1);
    // A kill between two commits would keep the level and the coins, or lose the coins for nothing.
    EXPECT_EQ(store.SaveCount() - commitsBefore, 1) << "the level and the balance in one transaction";
}

TEST(Upgrades, AStoredLevelOutsideTheUpgradeIsHeldToItWithOneWarningNamingTheKey) {
    struct Case {
        int32_t stored, level;
    };
    for (const Case c : {Case{-5, 0}, Case{-1, 0}, Case{3, 2}, Case{INT32_MAX, 2}, Case{INT32_MIN, 0}}) {
        Economy eco;
        eco.Prefs().SetInt("up_reward", c.stored);
        platform::Log& log = (*eco.engine)->GetLog();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(eco.Reward().Level(eco.Prefs(), &log), c.level) << c.stored;
        ASSERT_EQ(eco.engine->Log.Count(platform::LogLevel::Warning), 1u) << c.stored;
        EXPECT_NE(eco.engine->Log.Lines[0].Text.find("'up_reward'"), std::string::npos)
            << eco.engine->Log.Lines[0].Text;
        // The level held to the table is what is sold next: a maxed upgrade sells nothing.
        eco.wallets->Player().SetAmount(1000);
        EXPECT_EQ(eco.Reward().TryBuy(eco.Prefs(), *eco.wallets), c.level < 2) << c.stored;
    }
    Economy eco;
    eco.Prefs().SetInt("up_reward", 2);
    eco.Reward().Level(eco.Prefs(), &(*eco.engine)->GetLog());
    EXPECT_EQ(eco.engine->Log.Count(platform::LogLevel::Warning), 0u) << "the last level is a level";
}

// Prices and rewards come from tables that grow past their end: whatever they grow to, a price or
// a reward is a number of coins a wallet can hold, and the sums never wrap.
TEST(Upgrades, PricesAndRewardsPastEveryTableStayCoinsAndBalancesSaturate) {
    Economy eco;
    auto& table = const_cast<Modules::Utils::UpgradableValue&>(
        (*eco.engine)->Assets().Load<Modules::Utils::UpgradableValue>("reward.json"));
    table.SetValueIncreaseRate(1.5f);
    for (int32_t level : {300, 380, 800, 100000, INT32_MAX})
        EXPECT_EQ(eco.config->RoundReward(level, eco.Prefs()), MAX_COINS) << level;
    table.SetValueCeiling(500.0f);
    for (int32_t level : {300, 380, 800, INT32_MAX})
        EXPECT_EQ(eco.config->RoundReward(level, eco.Prefs()), 500) << "the ceiling stops the growth";
    EXPECT_EQ(eco.config->RoundReward(2, eco.Prefs()), 30) << "below the ceiling nothing changes";

    struct Coins {
        float value;
        int32_t coins;
    };
    for (const Coins c :
         {Coins{10.4f, 10}, Coins{10.5f, 11}, Coins{10.6f, 11}, Coins{0.49f, 0}, Coins{-3.0f, 0},
          Coins{3e9f, MAX_COINS}, Coins{std::numeric_limits<float>::infinity(), MAX_COINS},
          Coins{std::numeric_limits<float>::quiet_NaN(), 0}, Coins{2147483520.0f, 2147483520}})
        EXPECT_EQ(CoinsOf(c.value), c.coins) << c.value;

    Wallet& player = eco.wallets->Player();
    player.SetAmount(MAX_COINS - 5);
    eco.wallets->AddRoundReward(MAX_COINS);
    eco.wallets->TransitRewardToPlayer();
    EXPECT_EQ(player.Amount(), MAX_COINS) << "full, not wrapped";
    EXPECT_EQ(eco.Prefs().GetInt("c_wallet_0"), MAX_COINS);
    eco.wallets->AddRoundReward(MAX_COINS);
    EXPECT_EQ(eco.wallets->RoundReward().Amount(), MAX_COINS);
}

TEST(Upgrades, TheShippedRewardTableStopsGrowingAtItsCeiling) {
    platform::EngineConfig config;
    const char* data = std::getenv("SB_DATA_DIR");
    config.DataDir = data ? data : "data";
    HeadlessEngine engine(config);
    engine->Types().Register<Modules::Utils::UpgradableValue>();
    engine->Types().Register<Upgrade>();
    engine->Types().Register<EconomyConfig>();
    const auto& economy = engine->Assets().Load<EconomyConfig>("economy/economy.json");
    int32_t last = 0;
    for (int32_t level = 0; level <= 800; ++level) {
        const int32_t reward = economy.RoundReward(level, engine->Prefs());
        ASSERT_GE(reward, last) << "level " << level;
        last = reward;
    }
    // Two hours of winning no longer pass what a wallet holds: at most a ceiling a level.
    EXPECT_LT(last, MAX_COINS / 100000);
    EXPECT_EQ(economy.RoundReward(INT32_MAX - 1, engine->Prefs()), last);
}
