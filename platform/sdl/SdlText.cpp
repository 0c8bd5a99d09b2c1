/*
 * Measures and draws multi-line text with SDL_ttf. Measure and Render both go through LayOut,
 * which splits the text at line breaks, wraps each paragraph and works out the size of the whole
 * block, so a measured size matches the picture drawn later. Font keeps each font it opens until
 * the destructor, and the calls share that list and the last error message. Render then blits each
 * line onto one transparent surface, outline first and glyphs over it.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Components outside 0..1 are clamped before scaling, since they would not fit a byte; 0.5 becomes
// 127.5 and rounds to 128.
SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SdlText::SdlText(std::string defaultFont) : defaultFont_(std::move(defaultFont)) {
    initialised_ = TTF_Init() == 0;
    if (!initialised_) {
        error_ = std::string("TTF_Init failed: ") + TTF_GetError();
    }
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only to
// balance a TTF_Init that succeeded.
SdlText::~SdlText() {
    for (const OpenFont& open : fonts_) {
        TTF_CloseFont(open.font);
    }
    if (initialised_) {
        TTF_Quit();
    }
}

// Returns the cached font for this file, size and outline, or opens it. The outline width is a
// setting of the opened font itself, so the fill and the edge of one style need two separate
// entries. The pointer stays owned by fonts_; callers must not close it. Null means failure, with
// the reason in error_.
TTF_Font* SdlText::Font(const TextStyle& style, int outline) {
    const std::string& file = style.font.empty() ? defaultFont_ : style.font;
    for (const OpenFont& open : fonts_) {
        if (open.size == style.size && open.outline == outline && open.file == file) {
            return open.font;
        }
    }
    if (!initialised_) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(1, style.size));
    if (font == nullptr) {
        error_ = "cannot open font " + file + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    fonts_.push_back(OpenFont{file, style.size, outline, font});
    return font;
}

int SdlText::LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0;
    int h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Greedy wrapping: words join the line until the next one would make it wider than maxWidth; zero
// or less means no limit. At least one line is pushed, even for an empty paragraph, so blank lines
// keep their height.
void SdlText::WrapParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth,
                            std::vector<std::string>& lines) {
    std::string line;
    std::size_t start = 0;
    // The `<=` lets an empty paragraph, or the empty word after a trailing space, take its turn;
    // after the last word start is size + 1, which ends the loop.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) {
            end = paragraph.size();
        }
        const std::string_view word = paragraph.substr(start, end - start);
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        // A word longer than the width keeps a line of its own.
        if (maxWidth > 0 && !line.empty() && LineWidth(font, candidate) > maxWidth) {
            lines.push_back(std::move(line));
            line.assign(word);
        } else {
            line = std::move(candidate);
        }
        start = end + 1;
    }
    lines.push_back(std::move(line));
}

bool SdlText::LayOut(const TextStyle& style, std::string_view text, Layout& layout) {
    TTF_Font* font = Font(style, 0);
    if (font == nullptr) {
        return false;
    }
    // Widths are measured without the outline, so its two sides are taken off the wrap width here
    // and added back to each line below. A wrapWidth of 0 gives zero or less, which turns wrapping
    // off.
    const int outline = std::max(0, style.outline);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        WrapParagraph(font, text.substr(start, end - start), style.wrapWidth - 2 * outline,
                      layout.lines);
        start = end + 1;
    }
    for (const std::string& line : layout.lines) {
        layout.widths.push_back(LineWidth(font, line));
        layout.width = std::max(layout.width, layout.widths.back() + 2 * outline);
    }
    layout.lineStep = TTF_FontLineSkip(font);
    const int lineHeight = TTF_FontHeight(font) + 2 * outline;
    // Three lines with a step of 30, a font height of 32 and an outline of 2 give 2 * 30 + 36 =
    // 96. The subtraction cannot wrap round, as there is at least one line.
    layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineStep + lineHeight;
    // False when no line has a visible width, as for a text of line breaks alone; Render then
    // makes no surface.
    return layout.width > 2 * outline;
}

void SdlText::Layout::Clear() {
    lines.clear();
    widths.clear();
    width = 0;
    height = 0;
    lineStep = 0;
}

Vec2 SdlText::Measure(const TextStyle& style, std::string_view text) {
    Layout& layout = measured_;
    layout.Clear();
    if (text.empty() || !LayOut(style, text, layout)) {
        return Vec2{0.0f, 0.0f};
    }
    return Vec2{static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

SdlSurface SdlText::Render(const TextStyle& style, std::string_view text) {
    Layout layout;
    if (text.empty() || !LayOut(style, text, layout)) {
        return nullptr;
    }
    const int outline = std::max(0, style.outline);
    TTF_Font* fill = Font(style, 0);
    TTF_Font* edge = outline > 0 ? Font(style, outline) : nullptr;
    if (fill == nullptr || (outline > 0 && edge == nullptr)) {
        return nullptr;
    }
    SdlSurface out(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (out == nullptr) {
        error_ = std::string("cannot create text surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(out.get(), nullptr, 0);
    const SDL_Color fillColor = ToSdl(style.color);
    const SDL_Color edgeColor = ToSdl(style.outlineColor);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) {
            continue;
        }
        // The room left beside this line. In a block 100 wide with outline 2, a line of 60 leaves
        // 36: centred, its outline starts at 18 and its glyphs at 20.
        const int slack = layout.width - 2 * outline - layout.widths[i];
        const int x = style.align == TextAlign::Left    ? 0
                      : style.align == TextAlign::Right ? slack
                                                        : slack / 2;
        const int y = static_cast<int>(i) * layout.lineStep;
        // The outline goes under the glyphs; the glyphs sit `outline` pixels in from its corner.
        for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
            TTF_Font* font = pass == 0 ? edge : fill;
            const SdlSurface line(TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(),
                                                         pass == 0 ? edgeColor : fillColor));
            if (line == nullptr) {
                continue;
            }
            // Over the outline the glyphs blend; alone on the clear surface they are copied, as
            // blending into transparent pixels would darken their soft edges.
            SDL_SetSurfaceBlendMode(
                line.get(), pass == 0 || outline > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const int inset = pass == 0 ? 0 : outline;
            SDL_Rect where{x + inset, y + inset, line->w, line->h};
            SDL_BlitSurface(line.get(), nullptr, out.get(), &where);
        }
    }
    return out;
}

}  // namespace eng
