#pragma once

// A text label. Its string is drawn into a texture of its own, again only when the string, the
// size, the font, the outline or the colour's red, green or blue change; the texture it
// replaces is freed at once. The colour's alpha is applied when drawing, so fading a label
// draws no new texture.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Text;
template <>
inline constexpr ComponentKind kKindOf<Text> = ComponentKind::Text;

class Text : public Cloneable<Text, Graphic> {
public:
    Text() = default;
    explicit Text(std::string value) : text(std::move(value)) {}

    std::string text;
    int fontSize = 48;
    std::string font;  // a TrueType file; empty = the game's bold font
    int outline = 0;   // pixels of outline around the glyphs
    Color outlineColor = Color::Black();
    // Where the text sits inside the widget's rectangle (and how its lines align).
    Alignment alignment = Alignment::MiddleCenter;
    // Wraps long lines at the rectangle's width.
    bool wrap = false;

    void SetText(std::string_view value) { text.assign(value); }

    // The style the texture is drawn with (the colour opaque).
    TextStyle Style() const;
    // The texture of the latest draw (invalid before the first or for an empty string).
    const Texture& texture() const { return texture_.Get(); }

    void Draw(const UiDrawContext& context, Color tint) override;
    void OnDestroy() override { texture_.Release(); }

private:
    TextTexture texture_;
};

}  // namespace eng
