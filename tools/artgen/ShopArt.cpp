/*
 * Paints the shop's two pictures from layered shape fills and hands them to the caller's sprite
 * set. Each drawing function works back to front on its own canvas, so the order of the fills
 * decides what stays visible. Only the scale tells the two apart for placement: the plinth keeps
 * the default 192 pixels per unit, about 3.33 x 3.75 units, while the price tag uses 1.
 */
#include "tools/artgen/ShopArt.h"

namespace rimblade::artgen {

namespace {

// 640 x 720 pixels at the world scale: the light behind the knife and the pedestal below it.
Canvas plinth() {
    Canvas c(640, 720);
    const Vec2 glowCentre{320, 330};
    c.fill(Shape::circle(glowCentre, 300),
           Paint::radial(glowCentre, 300, Color{0.98f, 0.93f, 0.78f, 0.95f},
                         Color{0.55f, 0.62f, 0.95f, 0.0f}),
           2.0f);
    c.fill(Shape::ring(glowCentre, 262, 270), kWhite.withAlpha(0.18f), 2.0f);
    // The pedestal: a dark lip, the side and the lit top.
    const Vec2 top{320, 600};
    c.fill(Shape::ellipse(top + Vec2{0, 44}, 232, 56).offset(3.0f), kInk.withAlpha(0.9f));
    // The box spans y 600 to 644, joining the centre lines of the top and bottom ellipses into one
    // cylinder side. The top's ink and face must follow, since they cover the box's straight upper
    // edge.
    c.fill(Shape::box(top + Vec2{0, 22}, {232, 22}) | Shape::ellipse(top + Vec2{0, 44}, 232, 56),
           Paint::linear({0, 600}, Color{0.36f, 0.38f, 0.52f, 1.0f}, {0, 700},
                         Color{0.16f, 0.17f, 0.27f, 1.0f}));
    c.fill(Shape::ellipse(top, 232, 56).offset(3.0f), kInk.withAlpha(0.9f));
    c.fill(Shape::ellipse(top, 232, 56),
           Paint::radial(top - Vec2{0, 20}, 240, Color{0.86f, 0.88f, 0.98f, 1.0f},
                         Color{0.55f, 0.58f, 0.74f, 1.0f}));
    c.fill(Shape::ellipse(top, 200, 44).outline(3.0f), kWhite.withAlpha(0.35f));
    return c;
}

Canvas priceTag() {
    Canvas c(360, 100);
    // The corner radius equals the half height, which makes the ends full semicircles. The 4 pixel
    // margin leaves room for the 2 pixel ink edge.
    const Shape pill = Shape::box({180, 50}, {176, 46}, 46);
    c.fill(pill.offset(2.0f), kInk.withAlpha(0.85f));
    c.fill(pill, Paint::linear({0, 0}, Color{0.16f, 0.17f, 0.32f, 0.95f}, {0, 100},
                               Color{0.07f, 0.08f, 0.17f, 0.95f}));
    c.fill(pill.offset(-4.0f).outline(3.0f), Color{1.0f, 0.84f, 0.25f, 0.55f});
    return c;
}

}  // namespace

void ShopArt::addAll(SpriteSet& out) {
    SpriteMeta world;
    world.kind = "shop";
    world.extra = {{"use", "the preview's light and pedestal, centred on the knife"}};
    out.add("shop_plinth", plinth(), world);

    SpriteMeta ui;
    ui.kind = "ui";
    ui.pixelsPerUnit = 1.0f;
    ui.extra = {{"use", "the price display's backing"}};
    out.add("shop_price_tag", priceTag(), ui);
}

}  // namespace rimblade::artgen
