/*
 * Builds the knife shop in code: the managers, the camera and background, the preview in the world
 * and the canvas with its widgets. CharacterHandler is where the parts meet: each builder stores
 * pointers to what it made in the handler's fields and binds the buttons to its methods, so the
 * handler has to exist before the preview and the widgets. Clicks are answered by the handler, not
 * here. Register keeps the content and the atlas alive and runs Build again for each load.
 */
#include "scenes/CharacterScene.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scenes/GameplayScene.h"
#include "scenes/PlayfieldBuilder.h"
#include "scenes/ShopCells.h"
#include "src/audio/SoundLoader.h"
#include "src/audio/SoundManager.h"
#include "src/progress/CharacterHandler.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/StateManager.h"
#include "src/ui/ScreenColors.h"
#include "src/ui/UiLayout.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr Vec2 kCanvasSize = UiLayout::kCanvasSize;
constexpr Vec2 kCentre{kCanvasSize.x * 0.5f, kCanvasSize.y * 0.5f};
using screen_colors::kGold;
using screen_colors::kInk;
constexpr float kHeaderY = 1810.0f;
// Rows are placed by their centres. The price tag is 100 high and the buttons 150, so they just
// clear each other: 1060 - 50 = 1010 against 930 + 75 = 1005.
constexpr float kPriceY = 1060.0f;
constexpr float kActionY = 930.0f;
constexpr Vec2 kWideButton{400.0f, 150.0f};
// The knife's order lies between the pedestal's and the burst's, so the stars show over the knife
// and the light stays behind it.
constexpr int kPlinthOrder = -10;
constexpr int kPreviewOrder = 0;
constexpr int kBurstOrder = 5;

// Builds the canvas of the shop; pictures come from the atlas by name.
class ShopLayout {
public:
    // Lives for the length of one Build and owns nothing: the objects it makes belong to the
    // scene. The atlas may be null and is passed on as it is to PlayfieldBuilder::Art.
    ShopLayout(eng::Scene& scene, const eng::SpriteAtlas* atlas) : scene_(scene), atlas_(atlas) {}

    // Called before the other parts, which hang their widgets under the object returned here.
    GameObject& Canvas() {
        GameObject& canvas = scene_.CreateObject("Canvas");
        canvas.AddComponent<eng::UiRect>(kCanvasSize, Vec2{0.0f, 0.0f});
        canvas.AddComponent<eng::Canvas>();
        return canvas;
    }

    // `centre` is a place on the canvas, not an offset from `parent`. A child therefore repeats
    // its parent's coordinates: the price coin at x 430 sits 110 to the left of its tag at 540.
    GameObject& Node(std::string name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& object = scene_.CreateObject(std::move(name), &parent);
        object.transform().SetPosition(eng::Vec3(centre, 0.0f));
        object.AddComponent<eng::UiRect>(size);
        return object;
    }

    // Returns the image and not its object, so a caller can go on to set a field, as Button does
    // with preserveAspect, or take gameObject() to use it as a parent.
    eng::Image& Picture(std::string name, GameObject& parent, Vec2 centre, Vec2 size,
                        std::string_view sprite, Color color = Color::White()) {
        auto& image = Node(std::move(name), parent, centre, size).AddComponent<eng::Image>();
        image.sprite = PlayfieldBuilder::Art(atlas_, sprite);
        image.color = color;
        return image;
    }

    eng::Text& Label(std::string name, GameObject& parent, Vec2 centre, Vec2 size, std::string text,
                     int fontSize, Color color = Color::White()) {
        auto& label = Node(std::move(name), parent, centre, size).AddComponent<eng::Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.color = color;
        // Large text gets the thicker outline: the price at size 60 gets 6, a button caption at 56
        // gets 4.
        label.outline = fontSize >= 60 ? 6 : 4;
        label.outlineColor = kInk;
        return label;
    }

    // A button with its picture and either an icon or a caption over it.
    eng::Button& Button(std::string name, GameObject& parent, Vec2 centre, Vec2 size,
                        std::string_view sprite, std::string_view icon, std::string caption) {
        GameObject& object = Node(std::move(name), parent, centre, size);
        auto& face = object.AddComponent<eng::Image>();
        face.sprite = PlayfieldBuilder::Art(atlas_, sprite);
        auto& button = object.AddComponent<eng::Button>();
        if (!icon.empty()) {
            // The icon is a square of 55% of the shorter side, 82.5 on a 150 by 150 button;
            // preserveAspect keeps art that is not square from being stretched to fill it.
            const float side = std::min(size.x, size.y) * 0.55f;
            Picture("Icon", object, centre, {side, side}, icon).preserveAspect = true;
        }
        if (!caption.empty()) {
            Label("Caption", object, centre + Vec2{0.0f, 6.0f}, size, std::move(caption), 56);
        }
        return button;
    }

    // Expects `shop` to outlive the button's clicks, since the back button is bound to it and the
    // coin label is stored in it.
    void Header(GameObject& canvas, CharacterHandler& shop) {
        Button("BackBtn", canvas, {110.0f, kHeaderY}, {150.0f, 150.0f}, "button_round_grey",
               "icon_back", {})
            .onClick.Add(shop, &CharacterHandler::BackBtn);
        Label("ShopTitle", canvas, {540.0f, kHeaderY}, {560.0f, 120.0f}, "KNIVES", 96, kGold);
        Picture("CoinIcon", canvas, {1010.0f, kHeaderY}, {72.0f, 72.0f}, "icon_coin");
        eng::Text& coins =
            Label("totalCoinTxt", canvas, {850.0f, kHeaderY}, {220.0f, 90.0f}, "0", 64, kGold);
        // The box ends at 850 + 110 = 960 and the coin icon begins at 1010 - 36 = 974. With the
        // text held to the right, the gap beside the icon stays the same as the number gains
        // digits.
        coins.alignment = eng::Alignment::MiddleRight;
        shop.totalCoinTxt = &coins;
    }

    // The price and the two buttons keep this state until a cell is chosen: the selected skin
    // is one the player holds, so the price waits hidden and Select shows.
    void Actions(GameObject& canvas, CharacterHandler& shop) {
        // The tag is the parent of the coin and the amount, so switching this one object off hides
        // all three.
        GameObject& price = Picture("characterPriceUI", canvas, {540.0f, kPriceY}, {360.0f, 100.0f},
                                    "shop_price_tag")
                                .gameObject();
        Picture("PriceCoin", price, {430.0f, kPriceY}, {64.0f, 64.0f}, "icon_coin");
        eng::Text& amount =
            Label("characterPriceTxt", price, {565.0f, kPriceY}, {220.0f, 90.0f}, "0", 60, kGold);
        shop.characterPriceTxt = &amount;
        shop.characterPriceUI = &price;
        price.SetActive(false);

        // Unlock and Select share one place and size, so they must not both be active. Unlock is
        // built first and switched off, which leaves Select showing.
        eng::Button& unlock = Button("UnlockBtn", canvas, {540.0f, kActionY}, kWideButton,
                                     "button_green", {}, "UNLOCK");
        unlock.onClick.Add(shop, &CharacterHandler::UnlockBtn);
        shop.unlockBtn = &unlock.gameObject();
        unlock.gameObject().SetActive(false);
        eng::Button& select = Button("SelectBtn", canvas, {540.0f, kActionY}, kWideButton,
                                     "button_blue", {}, "SELECT");
        select.onClick.Add(shop, &CharacterHandler::SelectBtn);
        shop.selectBtn = &select.gameObject();
    }

    void Grid(GameObject& canvas, CharacterHandler& shop, int cells) {
        const Vec2 area = ShopCells::kGridArea;
        // The panel is 40 wider and 60 higher than the cell area, a margin of 20 at each side and
        // 30 above and below.
        Picture("GridPanel", canvas, ShopCells::kGridCentre, area + Vec2{40.0f, 60.0f}, "panel");
        GameObject& grid = Node("contentGrid", canvas, ShopCells::kGridCentre, area);
        auto& layout = grid.AddComponent<eng::GridLayoutGroup>();
        // The column count and the cell size both follow from the number of cells. No cell is made
        // here; the handler gets the empty grid through contentGrid.
        const ShopCells::Grid fit = ShopCells::GridFor(cells);
        layout.columns = fit.columns;
        layout.cellSize = {fit.cell, fit.cell};
        layout.spacing = {ShopCells::kSpacing, ShopCells::kSpacing};
        layout.childAlignment = eng::Alignment::MiddleCenter;
        shop.contentGrid = &layout;
    }

private:
    eng::Scene& scene_;
    const eng::SpriteAtlas* atlas_;
};

// The copies a later load brings destroy themselves as they wake; the first ones live on.
void BuildAppManagers(eng::Scene& scene, const ContentConfig& content,
                      const eng::SpriteAtlas* atlas) {
    scene.CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>().initialCoins =
        content.timings.initialCoins;
    // This `shop` is the CharacterManager; in the other functions of this file the name means the
    // scene's CharacterHandler.
    auto& shop = scene.CreateObject("CharacterManager").AddComponent<CharacterManager>();
    ShopCells::Fill(shop, scene, content, atlas);
    auto& sound = scene.CreateObject("SoundManager").AddComponent<Tessaro::SoundManager>();
    // A sound problem is logged and the build goes on.
    for (const std::string& problem : Tessaro::LoadSounds(sound, GameplayScene::SoundFolder())) {
        scene.engine().log().Log(problem);
    }
}

// Gives 1 both when no preferences service is registered and when no best level has been stored
// yet.
int BestLevel(const eng::Scene& scene) {
    const auto* prefs = scene.engine().Services().Get<eng::Preferences>();
    return prefs != nullptr ? prefs->GetInt(Tessaro::StateManager::HIGHESTSTATE, 1) : 1;
}

// The light and pedestal, the knife over them and the burst of an unlock, in the world.
void BuildPreview(eng::Scene& scene, CharacterHandler& shop, const eng::SpriteAtlas* atlas) {
    GameObject& plinth = scene.CreateObject("PreviewPlinth");
    plinth.transform().SetPosition(eng::Vec3(CharacterScene::kPreviewAt, 0.0f));
    auto& light = plinth.AddComponent<eng::SpriteRenderer>();
    light.sprite = PlayfieldBuilder::Art(atlas, "shop_plinth");
    light.sortingOrder = kPlinthOrder;

    GameObject& knife = scene.CreateObject("selectedKnife");
    // The knife sits a little above the pedestal's own centre, at y 2.65 + 0.16 = 2.81.
    knife.transform().SetPosition(eng::Vec3(CharacterScene::kPreviewAt + Vec2{0.0f, 0.16f}, 0.0f));
    knife.transform().SetLocalScale(
        {CharacterScene::kPreviewScale, CharacterScene::kPreviewScale, 1.0f});
    auto& preview = knife.AddComponent<eng::SpriteRenderer>();
    preview.sortingOrder = kPreviewOrder;
    // Copied once, here: a later change of the handler's unlockedColor does not reach the renderer
    // by itself. No sprite is set on the knife either; the handler reaches the renderer through
    // selectedKnife.
    preview.color = shop.unlockedColor;
    shop.selectedKnife = &preview;

    GameObject& burst = scene.CreateObject("unlockedParticle");
    burst.transform().SetPosition(eng::Vec3(CharacterScene::kPreviewAt, 0.0f));
    auto& stars = burst.AddComponent<eng::ParticleSystem>();
    // Keeps the stars from bursting as the scene opens; the handler holds the system for the
    // moment of an unlock.
    stars.playOnAwake = false;
    stars.burstCount = 48;
    // Room for one whole burst of 48, but not for two at once.
    stars.maxParticles = 64;
    stars.startSpeed = {2.0f, 5.5f};
    stars.startLifetime = {0.5f, 1.0f};
    stars.startLifetimeMultiplier = 1.2f;
    stars.startSize = {0.12f, 0.3f};
    stars.endSizeScale = 0.4f;
    stars.gravity = 3.0f;
    stars.startColor = kGold;
    stars.shapeRadius = 0.3f;
    stars.sprite = PlayfieldBuilder::Art(atlas, "particle_star");
    stars.sortingOrder = kBurstOrder;
    shop.unlockedParticle = &stars;
}

// The camera comes from the engine's services and is not an object of this scene, so its place and
// height are set on each build and not assumed. Without a camera service nothing happens.
void CentreCamera(eng::Scene& scene) {
    if (auto* camera = scene.engine().Services().Get<eng::Camera>()) {
        camera->position = {0.0f, 0.0f};
        camera->height = eng::Camera::kDefaultHeight;
    }
}

}  // namespace

void CharacterScene::Register(eng::Engine& engine, std::shared_ptr<const ContentConfig> content,
                              std::shared_ptr<const eng::SpriteAtlas> atlas) {
    // The lambda holds both shared pointers, so the caller may drop its own. `content` is
    // dereferenced at each load and must not be null; a null atlas reaches Build as nullptr.
    engine.RegisterScene(kName, [content = std::move(content), atlas = std::move(atlas)](
                                    eng::Scene& scene) { Build(scene, *content, atlas.get()); });
}

void CharacterScene::Build(eng::Scene& scene, const ContentConfig& content,
                           const eng::SpriteAtlas* atlas) {
    BuildAppManagers(scene, content, atlas);
    CentreCamera(scene);
    PlayfieldBuilder(scene, atlas, content).BuildBackground(BestLevel(scene));

    // Made before the preview and the canvas parts, because each of them writes into its fields.
    auto& shop = scene.CreateObject("CharacterHandler").AddComponent<CharacterHandler>();
    shop.selectedKnifeColor = kGold;
    BuildPreview(scene, shop, atlas);
    ShopLayout layout(scene, atlas);
    GameObject& canvas = layout.Canvas();
    layout.Header(canvas, shop);
    layout.Actions(canvas, shop);
    // One cell is planned for each knife in the content.
    layout.Grid(canvas, shop, static_cast<int>(content.knives.size()));
}

}  // namespace scenes
