// The knife shop through the scenes the app runs: opening, choosing, buying, selecting and
// leaving, and the next level's knives in the skin that was selected.

#include <string>
#include <vector>

#include "src/playfield/StaticKnifeController.h"
#include "tests/shop/ShopFixture.h"

namespace shoptest {
namespace {

TEST_F(ShopTest, OpeningShowsTheSelectedSkinAndKeepsTheAuthoredButtonsUntilACellIsChosen) {
    HoldCoins(420);
    prefs->SetInt("DAGGER", 1);
    prefs->SetInt(CharacterManager::Selected_Character_Key, 2);
    OpenShop();
    ASSERT_NE(shop(), nullptr);

    const std::size_t count = knives["knives"].size();
    const eng::Transform& grid = shop()->contentGrid->transform();
    ASSERT_EQ(grid.childCount(), count);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const eng::GameObject& cell = grid.GetChild(i).gameObject();
        EXPECT_EQ(cell.name(), "Cell" + std::to_string(i));
        const auto* info = cell.GetComponent<CharacterInfo>();
        EXPECT_EQ(info->characterSequenceNumber, static_cast<int>(i));
        const bool unlocked = i == 0 || i == 2;
        EXPECT_EQ(info->IsUnlocked(), unlocked);
        EXPECT_EQ(KnifeImage(*info).color, unlocked ? eng::Color::White() : eng::Color::Black());
        EXPECT_EQ(info->buttonImg->color,
                  i == 2 ? shop()->selectedKnifeColor : scenes::ShopCells::kFace);
    }
    EXPECT_EQ(shop()->selectedCharInfo.get(), &Cell(2));
    EXPECT_EQ(shop()->selectedKnife->sprite.name, "knife_dagger");
    EXPECT_EQ(shop()->selectedKnife->color, shop()->unlockedColor);
    EXPECT_FALSE(Shown(shop()->characterPriceUI));
    EXPECT_FALSE(Shown(shop()->unlockBtn));
    EXPECT_TRUE(Shown(shop()->selectBtn));
    EXPECT_EQ(shop()->totalCoinTxt->text, "420");
    EXPECT_FALSE(shop()->unlockedParticle->gameObject().activeSelf());
}

TEST_F(ShopTest, ChoosingACellRestoresTheOtherFacesAndShowsItsPriceAndButtons) {
    HoldCoins(150);
    OpenShop();
    Cell(kKatana).HandleOnClick();  // 200: more than the wallet holds
    EXPECT_EQ(shop()->selectedKnife->sprite.name, "knife_katana");
    EXPECT_EQ(shop()->selectedKnife->color, shop()->lockedColor);
    EXPECT_EQ(shop()->characterPriceTxt->text, "200");
    EXPECT_TRUE(Shown(shop()->characterPriceUI));
    EXPECT_FALSE(Shown(shop()->unlockBtn));
    EXPECT_FALSE(Shown(shop()->selectBtn));

    Cell(0).HandleOnClick();
    EXPECT_EQ(shop()->characterPriceTxt->text, "0");  // the price shows for a free skin too
    EXPECT_TRUE(Shown(shop()->selectBtn));
    EXPECT_FALSE(Shown(shop()->unlockBtn));
    for (int i = 0; i < static_cast<int>(knives["knives"].size()); ++i) {
        EXPECT_EQ(Cell(i).buttonImg->color,
                  i == 0 ? shop()->selectedKnifeColor : scenes::ShopCells::kFace)
            << i;
    }
}

// What a press of Unlock does with the wallet as it stands, whether or not the button showed.
struct PurchaseCase {
    const char* what;
    int coins;
    int cell;
    bool unlockShown;
    int coinsAfter;
    bool unlockedAfter;
};

class PurchaseTest : public ShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, UnlockPaysOnlyWhatTheWalletHoldsAndStoresFlagAndBalanceTogether) {
    const PurchaseCase& c = GetParam();
    HoldCoins(c.coins);
    OpenShop();
    Cell(c.cell).HandleOnClick();
    EXPECT_EQ(Shown(shop()->unlockBtn), c.unlockShown);

    prefs->Flush();
    const auto writesBefore = prefs->FileWrites();
    shop()->UnlockBtn();
    EXPECT_EQ(wallet()->Coins(), c.coinsAfter);
    EXPECT_EQ(shop()->totalCoinTxt->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(Cell(c.cell).IsUnlocked(), c.unlockedAfter);
    EXPECT_EQ(Shown(shop()->selectBtn), c.unlockedAfter);
    EXPECT_EQ(KnifeImage(Cell(c.cell)).color,
              c.unlockedAfter ? eng::Color::White() : eng::Color::Black());
    const std::string key = Cell(c.cell).characterName;
    if (c.cell != 0 && c.unlockedAfter) {
        // Both on the disk, written by one save: a kill leaves both or neither.
        EXPECT_EQ(prefs->FileWrites(), writesBefore + 1);
        EXPECT_EQ(OnDisk(key), 1);
        EXPECT_EQ(OnDisk(Tessaro::CoinManager::PPK_COINS), c.coinsAfter);
        EXPECT_TRUE(shop()->unlockedParticle->gameObject().activeSelf());
        RunSeconds(shop()->unlockedParticle->startLifetimeMultiplier + 0.1);
        EXPECT_FALSE(shop()->unlockedParticle->gameObject().activeSelf());
    } else {
        EXPECT_FALSE(prefs->HasKey(key));  // a free skin never stores a flag
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseTest,
    ::testing::Values(PurchaseCase{"ExactPrice", 100, kChef, true, 0, true},
                      PurchaseCase{"OneCoinShort", 99, kChef, false, 99, false},
                      PurchaseCase{"FreeSkinCostsNothing", 0, 0, false, 0, true}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(ShopTest, OnlyAStoredOneUnlocks) {
    OpenShop();
    CharacterInfo& chef = Cell(kChef);
    for (const int stored : {0, 2, -1, 100}) {
        prefs->SetInt("CHEF", stored);
        EXPECT_FALSE(chef.IsUnlocked()) << stored;
    }
    prefs->SetString("CHEF", "1");
    EXPECT_FALSE(chef.IsUnlocked()) << "text";
    prefs->SetInt("CHEF", 1);
    EXPECT_TRUE(chef.IsUnlocked());
}

TEST_F(ShopTest, NamesDifferingOnlyInCaseShareOneFlag) {
    knives["knives"][kChef]["name"] = "Chef";
    HoldCoins(100);
    OpenShop();
    EXPECT_EQ(Cell(kChef).characterName, "CHEF");
    // A second cell of another spelling, as a shop with both would make it.
    const eng::GameObject& cellTemplate = *CharacterManager::Instance()->characters[kChef];
    cellTemplate.GetComponent<CharacterInfo>()->characterName = "cHeF";
    eng::GameObject& twin = engine->scene().Instantiate(cellTemplate);
    const auto* other = twin.GetComponent<CharacterInfo>();
    EXPECT_FALSE(other->IsUnlocked());

    EXPECT_TRUE(Cell(kChef).Unlock());
    EXPECT_TRUE(other->IsUnlocked());
    EXPECT_EQ(Pref("CHEF"), 1);
    EXPECT_FALSE(prefs->HasKey("Chef"));
    EXPECT_FALSE(prefs->HasKey("cHeF"));
}

// A tap on a locked cell and on Select in the same frame: the skin is not the player's.
TEST_F(ShopTest, SelectDoesNothingWhileTheChosenSkinIsLocked) {
    HoldCoins(1000);
    OpenShop();
    Cell(kKatana).HandleOnClick();
    shop()->SelectBtn();
    engine->Frame();
    EXPECT_EQ(engine->activeSceneName(), "Character");
    EXPECT_FALSE(prefs->HasKey(CharacterManager::Selected_Character_Key));
}

TEST_F(ShopTest, SelectingSkinThreeStoresItAndTheNextLevelThrowsAndPlacesIt) {
    // Every level has two knives already in its rim.
    for (auto& range : levels["ranges"]) {
        range["StaticKnifeFrequency"] = 1;
        range["minStaticKnifeNumber"] = 2;
        range["maxStaticKnifeNumber"] = 2;
    }
    HoldCoins(500);
    Register();
    LoadGameplay();
    EXPECT_EQ(ThrownKnifeSprite(), "knife_classic");
    EnterShop();
    Cell(kKatana).HandleOnClick();
    shop()->UnlockBtn();
    shop()->SelectBtn();
    EXPECT_EQ(OnDisk(CharacterManager::Selected_Character_Key), kKatana);

    engine->Frame();  // the play scene loads at once
    ASSERT_EQ(engine->activeSceneName(), "Gameplay");
    RunSeconds(0.2);  // the rim objects come one a frame
    EXPECT_EQ(ThrownKnifeSprite(), "knife_katana");
    ASSERT_FALSE(game()->listDynamicKnifeControl.empty());
    for (const auto& knife : game()->listDynamicKnifeControl) {
        EXPECT_EQ(knife->GetComponent<eng::SpriteRenderer>()->sprite.name, "knife_katana");
    }
    const std::vector<StaticKnifeController*> placed = OnTarget<StaticKnifeController>();
    ASSERT_EQ(placed.size(), 2u);
    for (const StaticKnifeController* knife : placed) {
        EXPECT_EQ(knife->transform()
                      .GetChild(0)
                      .gameObject()
                      .GetComponent<eng::SpriteRenderer>()
                      ->sprite.name,
                  "knife_katana_static");
    }
}

// The first shop manager keeps the cells of the scene that brought it; every later scene (the
// next level, a restart, a visit to the shop) finds them still there.
TEST_F(ShopTest, EveryLoadOfThePlaySceneThrowsTheSelectedSkin) {
    prefs->SetInt("KATANA", 1);
    prefs->SetInt(CharacterManager::Selected_Character_Key, kKatana);
    Register();
    LoadGameplay();
    EXPECT_EQ(ThrownKnifeSprite(), "knife_katana");
    FinishLevelAndReload();
    EXPECT_EQ(ThrownKnifeSprite(), "knife_katana");
    EnterShop();
    EXPECT_EQ(shop()->selectedKnife->sprite.name, "knife_katana");
    shop()->BackBtn();
    engine->Frame();
    EXPECT_EQ(ThrownKnifeSprite(), "knife_katana");
    GameOverAndReload();
    EXPECT_EQ(ThrownKnifeSprite(), "knife_katana");
}

TEST_F(ShopTest, BackAndEscapeReturnToThePlaySceneAtOnceAndChangeNothing) {
    HoldCoins(300);
    OpenShop();
    Cell(kChef).HandleOnClick();
    shop()->BackBtn();
    engine->Frame();
    EXPECT_EQ(engine->activeSceneName(), "Gameplay");

    EnterShop();
    PressKeyAndFrame("Escape");
    engine->Frame();
    EXPECT_EQ(engine->activeSceneName(), "Gameplay");
    EXPECT_EQ(wallet()->Coins(), 300);
    EXPECT_FALSE(prefs->HasKey(CharacterManager::Selected_Character_Key));
    EXPECT_EQ(ThrownKnifeSprite(), "knife_classic");
}

// A stored index that names no skin (an older build's longer list, a hand-edited file) must
// neither break the level nor the shop; the stored value is the player's and stays.
class StrayIndexTest : public ShopTest, public ::testing::WithParamInterface<int> {};

TEST_P(StrayIndexTest, StoredIndexNamingNoSkinReadsAsTheFirstAndIsKept) {
    const int stored = GetParam();
    prefs->SetInt(CharacterManager::Selected_Character_Key, stored);
    for (auto& range : levels["ranges"]) {
        range["StaticKnifeFrequency"] = 1;
        range["minStaticKnifeNumber"] = 1;
        range["maxStaticKnifeNumber"] = 1;
    }
    Register();
    LoadGameplay();
    RunSeconds(0.2);
    EXPECT_EQ(CharacterManager::Instance()->SelectedIndex(), 0);
    EXPECT_EQ(ThrownKnifeSprite(), "knife_classic");
    const std::vector<StaticKnifeController*> placed = OnTarget<StaticKnifeController>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]
                  ->transform()
                  .GetChild(0)
                  .gameObject()
                  .GetComponent<eng::SpriteRenderer>()
                  ->sprite.name,
              "knife_classic_static");

    EnterShop();
    EXPECT_EQ(shop()->selectedCharInfo.get(), &Cell(0));
    EXPECT_EQ(shop()->selectedKnife->sprite.name, "knife_classic");
    EXPECT_EQ(Pref(CharacterManager::Selected_Character_Key), stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrayIndexTest, ::testing::Values(10, 999, -1));

// The shop stands on its own: the managers it needs come with it when no play scene came first.
TEST_F(ShopTest, TheShopOpensAsTheFirstSceneWithItsOwnManagers) {
    Register();
    EnterShop();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->totalCoinTxt->text, "300");  // the first-launch gift
    EXPECT_EQ(shop()->contentGrid->transform().childCount(), knives["knives"].size());
    shop()->BackBtn();
    engine->Frame();
    EXPECT_EQ(ThrownKnifeSprite(), "knife_classic");
}

}  // namespace
}  // namespace shoptest
