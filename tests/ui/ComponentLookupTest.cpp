// Looking components up by class: the engine's tagged widget classes answer by their tags, and a
// tag must say exactly what a dynamic_cast would, on an object built in place and on a copy made
// from a template.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiRect.h"

namespace eng::test {
namespace {

// A component of the game's own, untagged, derived from nothing the engine tags.
class Plain : public Cloneable<Plain> {};

template <class T>
bool Finds(const GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// The rows in the test below fill these by position, so the order here is part of their meaning. A
// field added in the middle would shift the later values of each row, and one added at the end
// would read as false where a row leaves it out.
struct Expect {
    bool canvas, rect, graphic, image, text, raw, button, layout, grid, horizontal, plain;
};

// Checks the classes that must not be found as well as those that must. EXPECT lets the remaining
// lookups run after a mismatch, and the trace names the case and whether the object was built or
// copied.
void ExpectLookups(const GameObject& o, const Expect& e, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Finds<Canvas>(o), e.canvas);
    EXPECT_EQ(Finds<UiRect>(o), e.rect);
    EXPECT_EQ(Finds<Graphic>(o), e.graphic);
    EXPECT_EQ(Finds<Image>(o), e.image);
    EXPECT_EQ(Finds<Text>(o), e.text);
    EXPECT_EQ(Finds<RawImage>(o), e.raw);
    EXPECT_EQ(Finds<Button>(o), e.button);
    EXPECT_EQ(Finds<LayoutGroup>(o), e.layout);
    EXPECT_EQ(Finds<GridLayoutGroup>(o), e.grid);
    EXPECT_EQ(Finds<HorizontalLayoutGroup>(o), e.horizontal);
    EXPECT_EQ(Finds<Plain>(o), e.plain);
}

TEST(ComponentLookupTest, ATagFindsItsClassAndItsSubclassesOnlyOnCopiesToo) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the same one
        // fills both the object and the template.
        void (*add)(GameObject&);
        Expect expect;
    };
    const Case cases[] = {
        {"an image is a graphic",
         [](GameObject& o) { o.AddComponent<Image>(); },
         {false, false, true, true, false, false, false, false, false, false, false}},
        {"a text is a graphic but no image",
         [](GameObject& o) { o.AddComponent<Text>(); },
         {false, false, true, false, true, false, false, false, false, false, false}},
        {"a raw image is no image",
         [](GameObject& o) { o.AddComponent<RawImage>(); },
         {false, false, true, false, false, true, false, false, false, false, false}},
        {"a button with its rectangle",
         [](GameObject& o) {
             o.AddComponent<UiRect>();
             o.AddComponent<Button>();
         },
         {false, true, false, false, false, false, true, false, false, false, false}},
        {"a grid is a layout group but no row",
         [](GameObject& o) { o.AddComponent<GridLayoutGroup>(); },
         {false, false, false, false, false, false, false, true, true, false, false}},
        {"a row is a layout group but no grid",
         [](GameObject& o) { o.AddComponent<HorizontalLayoutGroup>(); },
         {false, false, false, false, false, false, false, true, false, true, false}},
        {"a canvas and an untagged component",
         [](GameObject& o) {
             // Neither class derives from the other, so the row has just its first and last values
             // true. Finding Plain shows that a class without a tag can still be looked up beside
             // a tagged one.
             o.AddComponent<Canvas>();
             o.AddComponent<Plain>();
         },
         {true, false, false, false, false, false, false, false, false, false, true}},
    };
    Engine engine;
    for (const Case& c : cases) {
        GameObject& built = engine.scene().CreateObject(c.name);
        c.add(built);
        ExpectLookups(built, c.expect, std::string(c.name) + ", built");
        GameObject& templ = engine.scene().CreateTemplate(c.name);
        c.add(templ);
        // The copy gets its components through Instantiate, not AddComponent, so a tag lost in
        // cloning would pass the check on the built object and fail here.
        ExpectLookups(engine.scene().Instantiate(templ), c.expect, std::string(c.name) + ", copy");
    }
}

TEST(ComponentLookupTest, TheFirstMatchingComponentInOrderIsTheOneFound) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("Label");
    Text& label = o.AddComponent<Text>();
    o.AddComponent<Image>();
    // Both components are graphics, so comparing the address shows which one was picked: the Text,
    // because it was added first.
    EXPECT_EQ(o.GetComponent<Graphic>(), &label);
    EXPECT_EQ(o.GetComponents<Graphic>().size(), 2u);
    // A lookup for the narrower class has to pass over the Text and go on to the second component.
    EXPECT_NE(o.GetComponent<Image>(), nullptr);
}

}  // namespace
}  // namespace eng::test
