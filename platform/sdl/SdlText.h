#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"
#include "platform/sdl/SdlSurface.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace eng {

// Turns strings into pictures with SDL_ttf: lines broken at '\n' and, with a wrap width, between
// words; each line drawn once in the outline colour with the font's outline set and once in
// the text colour on top. Fonts are opened once per file, size and outline.
class SdlText {
public:
    explicit SdlText(std::string defaultFont);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // A new ARGB surface, or none (empty text or failure, see Error()).
    SdlSurface Render(const TextStyle& style, std::string_view text);
    // The size Render would give; 0 x 0 for an empty text.
    Vec2 Measure(const TextStyle& style, std::string_view text);
    const std::string& Error() const { return error_; }

private:
    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0;
        int height = 0;
        int lineStep = 0;

        // Empty again, keeping the lines' storage.
        void Clear();
    };

    TTF_Font* Font(const TextStyle& style, int outline);
    bool LayOut(const TextStyle& style, std::string_view text, Layout& layout);
    void WrapParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth,
                       std::vector<std::string>& lines);
    int LineWidth(TTF_Font* font, const std::string& line);

    // An open font: its file, size and outline. A lookup compares them in place, so finding
    // an open font takes no memory.
    struct OpenFont {
        std::string file;
        int size = 0;
        int outline = 0;
        TTF_Font* font = nullptr;
    };

    std::string defaultFont_;
    std::vector<OpenFont> fonts_;
    Layout measured_;  // Measure's lines, reused so that measuring a label takes no memory
    std::string error_;
    bool initialised_ = false;
};

}  // namespace eng
