#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Tween.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

class Layout : public UiFixture {
protected:
    Layout() {
        row = &Widget("Row", {540.0f, 400.0f}, {1000.0f, 200.0f});
        group = &row->AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(
                &Widget("Btn" + std::to_string(i), {0.0f, 0.0f}, {100.0f, 100.0f}, row));
        }
    }

    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const GameObject* b : buttons) {
            xs.push_back(b->transform().position().x);
        }
        return xs;
    }

    GameObject* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    std::vector<GameObject*> buttons;
};

TEST_F(Layout, ShownChildrenSitSideBySideCentredAndHiddenOnesAreSkipped) {
    group->spacing = 40.0f;
    engine.Frame();
    // 3 x 100 + 2 x 40 = 380 wide, centred on x = 540.
    EXPECT_EQ(Xs(), (std::vector<float>{400.0f, 540.0f, 680.0f}));
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().y, 400.0f);

    buttons[1]->SetActive(false);
    engine.Frame();
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().x, 470.0f);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().x, 610.0f);

    group->SetSpacing(20.0f);
    buttons[1]->SetActive(true);
    engine.Frame();
    EXPECT_EQ(Xs(), (std::vector<float>{420.0f, 540.0f, 660.0f}));
}

TEST_F(Layout, NothingChangedMeansNoNewLayout) {
    engine.Frame();
    const std::size_t layouts = group->layoutCount();
    buttons[0]->transform().SetPosition(Vec3{-67.0f, 400.0f, 0.0f});  // a script moves one
    engine.RunFrames(5);
    EXPECT_EQ(group->layoutCount(), layouts);
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().x, -67.0f);

    group->spacing = 10.0f;
    engine.Frame();
    EXPECT_EQ(group->layoutCount(), layouts + 1);
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().x, 540.0f - 110.0f);
}

TEST_F(Layout, ATweenMovesOnTopOfTheLaidOutPlace) {
    Tween& tween = buttons[2]->AddComponent<Tween>();
    tween.Add(TweenAnimation::Move("lift", {0.0f, 0.0f}, {0.0f, 50.0f}, 0.1f, Ease::Linear));
    group->spacing = 40.0f;
    engine.Frame();
    tween.Restart("lift");
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().x, 680.0f);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().y, 450.0f);

    buttons[0]->SetActive(false);  // the row closes up; the lift stays on top
    engine.Frame();
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().x, 610.0f);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().y, 450.0f);
}

TEST_F(Layout, GridFillsRowsFromTheTopLeftWithCellSizedChildren) {
    GameObject& shop = Widget("Shop", {540.0f, 960.0f}, {800.0f, 800.0f});
    GridLayoutGroup& grid = shop.AddComponent<GridLayoutGroup>();
    grid.cellSize = {200.0f, 150.0f};
    grid.spacing = {20.0f, 10.0f};
    grid.columns = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&Widget("Cell" + std::to_string(i), {}, {50.0f, 50.0f}, &shop));
    }
    engine.Frame();
    // Three columns 640 wide centred on 540; rows from the top edge at y = 1360.
    const std::vector<Vec2> expected{
        {320, 1285}, {540, 1285}, {760, 1285}, {320, 1125}, {540, 1125}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->transform().position().xy(),
                  expected[static_cast<std::size_t>(i)])
            << i;
    }
    EXPECT_EQ(cells[0]->GetComponent<UiRect>()->size, grid.cellSize);
    const std::size_t layouts = grid.layoutCount();
    engine.RunFrames(3);
    EXPECT_EQ(grid.layoutCount(), layouts);
}

}  // namespace
}  // namespace eng::test
