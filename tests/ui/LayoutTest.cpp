/*
 * Checks where row and grid groups place their children, and when they do so again. The fixture
 * holds a row of three buttons; the tests change settings or children, run frames, and read back
 * positions and layoutCount. Layout happens inside Engine::Frame, so a change shows after the next
 * frame, and a group with no change leaves its children where they are. Tests of the count
 * therefore let the scene settle, note the count, make the change and run again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Tween.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

class Layout : public UiFixture {
protected:
    // The buttons are created at the origin, so the positions the tests expect can come only from
    // the layout.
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
    // With the left edge at 540 - 380 / 2 = 350, the first centre is at 400 and the next ones
    // follow 100 + 40 apart.
    group->spacing = 40.0f;
    engine.Frame();
    // 3 x 100 + 2 x 40 = 380 wide, centred on x = 540.
    EXPECT_EQ(Xs(), (std::vector<float>{400.0f, 540.0f, 680.0f}));
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().y, 400.0f);

    // Two shown children need 240, from 420 to 660, which puts their centres at 470 and 610. The
    // hidden one leaves no gap.
    buttons[1]->SetActive(false);
    engine.Frame();
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().x, 470.0f);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().x, 610.0f);

    // The row is now 3 x 100 + 2 x 20 = 340 wide and starts at 370, so the first centre is at 420.
    group->SetSpacing(20.0f);
    buttons[1]->SetActive(true);
    engine.Frame();
    EXPECT_EQ(Xs(), (std::vector<float>{420.0f, 540.0f, 660.0f}));
}

// The frame's preparation passes over branches that hold nothing to lay out or press; a group
// that arrives deep in such a branch later, on a new component or with a branch moved in from
// outside the canvas, is laid out in the next frame all the same.
TEST_F(Layout, AGroupArrivingDeepInABranchWithoutOneIsLaidOutNextFrame) {
    struct Case {
        const char* name;
        // Makes a group appear at or under deep and returns it, so the loop can read its layout
        // count.
        HorizontalLayoutGroup& (*arrive)(Layout& field, GameObject& deep);
    };
    const Case cases[] = {
        {"added to an object already there",
         [](Layout&, GameObject& deep) -> HorizontalLayoutGroup& {
             return deep.AddComponent<HorizontalLayoutGroup>();
         }},
        {"on a branch moved in from outside the canvas",
         [](Layout& field, GameObject& deep) -> HorizontalLayoutGroup& {
             GameObject& outside = field.engine.scene().CreateObject("Outside");
             outside.AddComponent<UiRect>(Vec2{300.0f, 100.0f});
             GameObject& holder = field.engine.scene().CreateObject("Holder", &outside);
             holder.AddComponent<UiRect>(Vec2{300.0f, 100.0f});
             auto& held = holder.AddComponent<HorizontalLayoutGroup>();
             // These frames run while the branch is off the canvas and must leave the count at
             // zero, so the 1 expected later is the group's first layout.
             field.engine.RunFrames(2);
             EXPECT_EQ(held.layoutCount(), 0u) << "laid out off the canvas";
             outside.transform().SetParent(&deep, false);
             return held;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& bare =
            Widget(std::string("Bare-") + c.name, {540.0f, 1200.0f}, {600.0f, 300.0f});
        GameObject& deep = Widget("Deep", {540.0f, 1200.0f}, {600.0f, 300.0f}, &bare);
        // Lets frames pass over the branch while it has no group. Without them the case would test
        // a group present from the start, not one that arrives late.
        engine.RunFrames(2);
        HorizontalLayoutGroup& arrived = c.arrive(*this, deep);
        // A single frame, so a group laid out one frame late would fail.
        engine.Frame();
        EXPECT_EQ(arrived.layoutCount(), 1u);
    }
}

TEST_F(Layout, NothingChangedMeansNoNewLayout) {
    engine.Frame();
    const std::size_t layouts = group->layoutCount();
    // A child's position is not something the layout depends on, so the button stays at -67 for
    // all five frames and is not pulled back.
    buttons[0]->transform().SetPosition(Vec3{-67.0f, 400.0f, 0.0f});  // a script moves one
    engine.RunFrames(5);
    EXPECT_EQ(group->layoutCount(), layouts);
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().x, -67.0f);

    // The row becomes 3 x 100 + 2 x 10 = 320 wide from x = 380, so the first centre is at 430 and
    // the script's position is overwritten.
    group->spacing = 10.0f;
    engine.Frame();
    EXPECT_EQ(group->layoutCount(), layouts + 1);
    EXPECT_FLOAT_EQ(buttons[0]->transform().position().x, 540.0f - 110.0f);
}

// The layout is redone after a change of any value it depends on, and only once: the group's
// rectangle, its settings, a shown child's size or pivot, which children are shown.
TEST_F(Layout, EachChangeTheLayoutDependsOnLaysItOutOnce) {
    struct Row {
        GameObject* object;
        HorizontalLayoutGroup* group;
        std::vector<GameObject*> children;  // the last one hidden
    };
    struct Case {
        const char* name;
        void (*change)(Layout& field, Row& row);
    };
    const Case cases[] = {
        {"the group's size",
         [](Layout&, Row& r) { r.object->GetComponent<UiRect>()->size.x = 900.0f; }},
        {"the group's pivot",
         [](Layout&, Row& r) { r.object->GetComponent<UiRect>()->pivot.y = 0.0f; }},
        {"padding", [](Layout&, Row& r) { r.group->padding.left = 30.0f; }},
        {"alignment", [](Layout&, Row& r) { r.group->childAlignment = Alignment::UpperLeft; }},
        {"a child's size",
         [](Layout&, Row& r) { r.children[2]->GetComponent<UiRect>()->size.x = 150.0f; }},
        {"a child's pivot",
         [](Layout&, Row& r) { r.children[1]->GetComponent<UiRect>()->pivot.x = 0.0f; }},
        {"one child hidden and another shown",
         [](Layout&, Row& r) {
             // Three children are shown before and after, all the same size, so comparing their
             // number or total width would miss this change.
             r.children[1]->SetActive(false);
             r.children[3]->SetActive(true);
         }},
        {"a child added",
         [](Layout& f, Row& r) {
             f.Widget("Added", {}, {100.0f, 100.0f}, r.object);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a row of its own. Rows of earlier cases stay in the scene, but only the
        // new row's count is read.
        Row r{&Widget(std::string("Row-") + c.name, {540.0f, 1200.0f}, {1000.0f, 200.0f}),
              nullptr,
              {}};
        r.group = &r.object->AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 4; ++i) {
            r.children.push_back(
                &Widget("Child" + std::to_string(i), {}, {100.0f, 100.0f}, r.object));
        }
        r.children[3]->SetActive(false);
        // Gets the first layout done, so the count noted next already includes it.
        engine.RunFrames(2);
        const std::size_t layouts = r.group->layoutCount();
        c.change(*this, r);
        // Three frames, so a group that laid out in each of them would add more than one.
        engine.RunFrames(3);
        EXPECT_EQ(r.group->layoutCount(), layouts + 1);
    }
}

TEST_F(Layout, ATweenMovesOnTopOfTheLaidOutPlace) {
    Tween& tween = buttons[2]->AddComponent<Tween>();
    tween.Add(TweenAnimation::Move("lift", {0.0f, 0.0f}, {0.0f, 50.0f}, 0.1f, Ease::Linear));
    group->spacing = 40.0f;
    engine.Frame();
    // The lift raises the button by 50 from its place at (680, 400), so it ends at y = 450 while x
    // stays as the layout set it.
    tween.Restart("lift");
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().x, 680.0f);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().y, 450.0f);

    buttons[0]->SetActive(false);  // the row closes up; the lift stays on top
    engine.Frame();
    // Two buttons are left, so this one sits at 610. The y of 450 shows that the new layout
    // doesn't wipe out the offset of the finished tween.
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().x, 610.0f);
    EXPECT_FLOAT_EQ(buttons[2]->transform().position().y, 450.0f);
}

TEST_F(Layout, GridFillsRowsFromTheTopLeftWithCellSizedChildren) {
    GameObject& shop = Widget("Shop", {540.0f, 960.0f}, {800.0f, 800.0f});
    GridLayoutGroup& grid = shop.AddComponent<GridLayoutGroup>();
    // The block is 3 x 200 + 2 x 20 = 640 wide and starts at x = 220, so the first centre is at
    // 320. The first row is centred at 1360 - 75 = 1285 and the next one 150 + 10 lower, at 1125.
    // The short second row starts at the left column and is not centred by itself.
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
    // The grid replaces the 50 x 50 its children were made with. Its own write must not count as a
    // change, or it would lay out again in the frames that follow.
    EXPECT_EQ(cells[0]->GetComponent<UiRect>()->size, grid.cellSize);
    const std::size_t layouts = grid.layoutCount();
    engine.RunFrames(3);
    EXPECT_EQ(grid.layoutCount(), layouts);
}

// A grid told to shrink keeps every cell inside its rectangle, whatever the number of children,
// with the cells' shape kept and their size untouched while the block already fits.
TEST_F(Layout, AShrinkingGridKeepsEveryCellInsideItsRectangle) {
    // The scale is the room divided by the need on the tighter axis, and at most 1. Five cells
    // need 5 x 80 + 4 x 10 = 440 of the 400 in height. Six in three columns need 3 x 40 + 2 x 10 =
    // 140 of the 100 in width, while their height of 170 fits.
    struct Case {
        int children;
        int columns;
        float scale;  // of the cells and the spacing
    };
    // A 100 x 400 column of 40 x 80 cells 10 apart holds four at full size.
    const Case cases[] = {
        {1, 1, 1.0f},
        {4, 1, 1.0f},
        {5, 1, 400.0f / 440.0f},
        {15, 1, 400.0f / 1340.0f},
        {6, 3, 100.0f / 140.0f},  // too wide before too tall
    };
    for (const Case& c : cases) {
        // Centred at (200, 600), the box spans x 150 to 250 and y 400 to 800, the limits tested
        // below.
        GameObject& box = Widget("Column", {200.0f, 600.0f}, {100.0f, 400.0f});
        GridLayoutGroup& grid = box.AddComponent<GridLayoutGroup>();
        grid.cellSize = {40.0f, 80.0f};
        grid.spacing = {10.0f, 10.0f};
        grid.columns = c.columns;
        grid.childAlignment = Alignment::LowerCenter;
        grid.shrinkToFit = true;
        std::vector<GameObject*> cells;
        for (int i = 0; i < c.children; ++i) {
            cells.push_back(&Widget("Icon", {}, {40.0f, 80.0f}, &box));
        }
        engine.Frame();
        for (const GameObject* cell : cells) {
            const UiRect& rect = *cell->GetComponent<UiRect>();
            EXPECT_NEAR(rect.size.x, 40.0f * c.scale, 1e-3f) << c.children;
            EXPECT_NEAR(rect.size.y, 80.0f * c.scale, 1e-3f) << c.children;
            const Vec2 at = rect.WorldCenter();
            EXPECT_GE(at.x - rect.size.x * 0.5f, 150.0f - 1e-3f) << c.children;
            EXPECT_LE(at.x + rect.size.x * 0.5f, 250.0f + 1e-3f) << c.children;
            EXPECT_GE(at.y - rect.size.y * 0.5f, 400.0f - 1e-3f) << c.children;
            EXPECT_LE(at.y + rect.size.y * 0.5f, 800.0f + 1e-3f) << c.children;
        }
        // Stacked from the bottom edge, a scaled gap apart.
        EXPECT_NEAR(cells.front()->GetComponent<UiRect>()->WorldCenter().y - 40.0f * c.scale,
                    c.columns == 1 ? 400.0f + 90.0f * c.scale * static_cast<float>(c.children - 1)
                                   : 400.0f + 90.0f * c.scale,
                    1e-2f)
            << c.children;
        // Clears the box away before the next case puts one in the same place. The pointers in
        // cells must not be used after this.
        engine.scene().DestroyImmediate(box);
    }
}

}  // namespace
}  // namespace eng::test
