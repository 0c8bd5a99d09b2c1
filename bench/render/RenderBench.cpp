// The renderer's cost at 540 x 960 on SDL's software renderer: an empty frame, and a busy frame
// of 60 turned sprites and 200 particle quads drawn through our draw list and renderer, against
// the same SDL calls issued straight from prepared vertex lists; and the start's placing of the
// build's art (its manifest read, a texture handle for every picture) on the headless renderer.
// The figures are the medians of interleaved repetitions; the last line gives our frame's time
// over the direct one.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/SpriteAtlas.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using namespace eng;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 60;
constexpr int kParticles = 200;
// Scaled to bytes and rounded this is 13, 13, 38 (0.05 * 255 = 12.75, 0.15 * 255 = 38.25), the
// fill color written out in DirectFrame::Draw, so the two must change together.
const Color kClear{0.05f, 0.05f, 0.15f};

// Fills an opaque RGBA image row by row, with a dark border two pixels wide; an 8 x 8 picture
// keeps a 4 x 4 middle in the given color.
std::vector<std::uint8_t> Picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            p[0] = edge ? 30 : r;
            p[1] = edge ? 30 : g;
            p[2] = edge ? 30 : b;
            p[3] = 255;
        }
    }
    return rgba;
}

// The busy scene: knives of three skins around the target and a burst of particles.
struct Scene {
    // The textures belong to this renderer, so the scene has to be drawn with the renderer it was
    // made from.
    explicit Scene(SdlRenderer& renderer) {
        for (int k = 0; k < 3; ++k) {
            // Red becomes 120, 180 and 240 for the three skins, and each skin gets a texture of
            // its own, so the knives cannot all share one batch.
            const auto rgba = Picture(48, 160, static_cast<std::uint8_t>(120 + 60 * k), 180, 200);
            Sprite s;
            s.texture = renderer.CreateTextureFromPixels(48, 160, rgba);
            s.pixelsPerUnit = 192.0f;
            s.pivot = Vec2{0.5f, 0.1f};
            knives.push_back(s);
        }
        particle.texture = renderer.CreateTextureFromPixels(8, 8, Picture(8, 8, 255, 255, 255));
        particle.pixelsPerUnit = 64.0f;
    }

    // Nothing here depends on time or on the frame number: each call refills the list with the
    // same scene, which lets DirectFrame prepare its vertices from a single build.
    void Build(DrawList& list) const {
        list.Clear();
        for (int i = 0; i < kSprites; ++i) {
            SpritePlacement place;
            // Steps of 6 degrees from 1 to 355 spread the 60 knives over the full circle.
            const float angle = 6.0f * static_cast<float>(i) + 1.0f;
            place.position =
                Vec2{1.6f * std::cos(angle * kDeg2Rad), 2.0f + 1.6f * std::sin(angle * kDeg2Rad)};
            place.rotation = angle + 90.0f;
            // The sort order equals the skin index, so ordering by it brings sprites of one
            // texture together; the particles' 5 puts them after the knives.
            place.sortOrder = i % 3;
            list.AddSprite(knives[static_cast<std::size_t>(i % 3)], place);
        }
        for (int i = 0; i < kParticles; ++i) {
            SpritePlacement place;
            const float t = static_cast<float>(i);
            place.position = Vec2{2.5f * std::sin(t * 0.37f), 2.0f + 2.5f * std::cos(t * 0.23f)};
            place.rotation = t * 7.0f;
            // Green runs from 0.5 to 0.5 + 0.002 * 199 = 0.898, so the tints differ yet stay
            // within range, and the alpha of 0.8 makes the particles blend.
            place.tint = Color{1.0f, 0.5f + 0.002f * t, 0.2f, 0.8f};
            place.sortOrder = 5;
            list.AddSprite(particle, place);
        }
        // DirectFrame merges neighbouring commands, so the order settled here decides how many
        // batches it ends up with.
        list.Sort();
    }

    std::vector<Sprite> knives;
    Sprite particle;
};

// The same frame as plain SDL calls: vertex batches made once, issued every frame.
struct DirectFrame {
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // Does the mapping, corner and color work once, leaving Draw with SDL calls alone. The list
    // must already be built and sorted, and the renderer must outlive this object because the
    // batches keep its texture pointers.
    DirectFrame(SdlRenderer& renderer, const DrawList& list) {
        const Letterbox box = renderer.Output();
        picture = SDL_Rect{static_cast<int>(box.Viewport().x), static_cast<int>(box.Viewport().y),
                           static_cast<int>(box.Viewport().w), static_cast<int>(box.Viewport().h)};
        // One mapping serves all commands, so the list may hold world-layer sprites only.
        const ScreenMapping world = MappingFor(DrawLayer::World, list.GetCamera(), box.Viewport());
        for (const DrawCommand& c : list.Commands()) {
            SDL_Texture* texture = renderer.NativeTexture(c.texture);
            // Compares with the last batch and does not search earlier ones, which keeps the draw
            // order: textures A, A, B, A give three batches.
            if (batches.empty() || batches.back().texture != texture) {
                batches.push_back(Batch{texture, {}, {}});
            }
            ScreenQuad quad;
            BuildScreenQuad(c, world, quad);
            Batch& b = batches.back();
            // Taken before the four corners are added, so the indices below count from this quad's
            // first vertex.
            const int base = static_cast<int>(b.vertices.size());
            // The casts cut off the fraction (0.5 * 255 = 127.5 becomes 127) and need tints within
            // 0 to 1.
            const SDL_Color color{
                static_cast<Uint8>(c.tint.r * 255), static_cast<Uint8>(c.tint.g * 255),
                static_cast<Uint8>(c.tint.b * 255), static_cast<Uint8>(c.tint.a * 255)};
            for (int i = 0; i < 4; ++i) {
                b.vertices.push_back(SDL_Vertex{SDL_FPoint{quad.corner[i].x, quad.corner[i].y},
                                                color, SDL_FPoint{quad.uv[i].x, quad.uv[i].y}});
            }
            // Two triangles share the diagonal from corner 0 to corner 2; the second quad of a
            // batch gets 4, 5, 6 and 4, 6, 7.
            for (int i : {0, 1, 2, 0, 2, 3}) {
                b.indices.push_back(base + i);
            }
        }
    }

    void Draw(SDL_Renderer* r) const {
        // The clip set further down stays in the renderer after the frame, so it is lifted before
        // the next background is drawn.
        SDL_RenderSetClipRect(r, nullptr);
        // The bars need clearing only when the picture does not cover the window; at the full 540
        // x 960 this step is skipped.
        if (picture.w != kWidth || picture.h != kHeight) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        // The background is opaque and simply overwrites what was there, so blending is switched
        // off for the fill.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 13, 13, 38, 255);
        SDL_RenderFillRect(r, &picture);
        SDL_RenderSetClipRect(r, &picture);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const Batch& b : batches) {
            SDL_RenderGeometry(r, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        }
        SDL_RenderPresent(r);
    }

    SDL_Rect picture{};
    std::vector<Batch> batches;
};

void BM_EmptyFrame(benchmark::State& state) {
    // Built outside the timed loop, so opening the renderer is not part of the figure.
    SdlRenderer renderer(kWidth, kHeight);
    for (auto _ : state) {
        renderer.BeginFrame(kClear);
        renderer.EndFrame();
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_BusyFrameOurs(benchmark::State& state) {
    SdlRenderer renderer(kWidth, kHeight);
    const Scene scene(renderer);
    DrawList list;
    for (auto _ : state) {
        // The list is rebuilt inside the loop, so this figure includes the work that
        // BM_BusyFrameListOnly measures alone.
        scene.Build(list);
        renderer.BeginFrame(kClear);
        renderer.Submit(list);
        renderer.EndFrame();
    }
    // With one command per sprite this shows 60 + 200 = 260.
    state.counters["quads"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_BusyFrameOurs);

// Only our side of the busy frame: filling and sorting the draw list.
void BM_BusyFrameListOnly(benchmark::State& state) {
    // Needed for the scene's texture handles; no frame is begun on it here.
    SdlRenderer renderer(kWidth, kHeight);
    const Scene scene(renderer);
    DrawList list;
    for (auto _ : state) {
        scene.Build(list);
        // Keeps the compiler from dropping the build as work whose result nobody uses.
        benchmark::DoNotOptimize(list.Commands().data());
    }
}
BENCHMARK(BM_BusyFrameListOnly);

void BM_BusyFrameDirect(benchmark::State& state) {
    SdlRenderer renderer(kWidth, kHeight);
    const Scene scene(renderer);
    DrawList list;
    scene.Build(list);
    // Batching happens before the loop, so the timed part is just the SDL calls.
    const DirectFrame direct(renderer, list);
    SDL_Renderer* native = renderer.NativeRenderer();
    for (auto _ : state) {
        direct.Draw(native);
    }
    // Three knife textures and one for the particles make four the smallest possible count.
    state.counters["batches"] = static_cast<double>(direct.batches.size());
}
BENCHMARK(BM_BusyFrameDirect);

void BM_ArtAtlasLoad(benchmark::State& state) {
    RecordingRenderer renderer(kWidth, kHeight);
    SpriteAtlas atlas;
    for (auto _ : state) {
        // The same atlas is loaded again in each iteration, so from the second one on this times a
        // reload over an already filled atlas.
        if (!atlas.Load(renderer, RIMBLADE_BENCH_ART_DIR)) {
            state.SkipWithError(atlas.Error().c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.counters["pictures"] = static_cast<double>(atlas.Size());
}
BENCHMARK(BM_ArtAtlasLoad);

// Prints as usual and keeps the medians, for the ratio at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates exist only with repetitions, so a run without them leaves the map empty
            // and main prints no ratio.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The function name carries no arguments or repetition suffix, which lets main
                // look it up by the plain name; variants of one benchmark with different arguments
                // would overwrite each other.
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions with their medians unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    // These strings must live until Initialize has run, since args holds pointers into them.
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    // Placed right after the program name and so ahead of the user's flags: the later value of a
    // repeated flag wins, and the command line can override these.
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.medians.find("BM_BusyFrameOurs");
    const auto direct = reporter.medians.find("BM_BusyFrameDirect");
    // A filter on the command line can leave out either benchmark, and then there is no ratio to
    // print. Medians of 2.2 and 2.0 would give 1.1x.
    if (ours != reporter.medians.end() && direct != reporter.medians.end() && direct->second > 0) {
        std::cout << "busy frame, ours over direct SDL calls: " << ours->second / direct->second
                  << "x (goal <= 1.1x)\n";
    }
    benchmark::Shutdown();
    return 0;
}
