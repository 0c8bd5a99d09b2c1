/*
 * Build makes a small ring of hidden labels, each with its rise, spring and fade under one tween
 * id, and adds a pulse to the coin total. Show restarts the pulse, takes the next label in the
 * ring, places it over the coin and replays its tween. A delayed call named after the label's
 * index then hides it, so the index ties together the label, its turn and its timer.
 */
#include "src/ui/CoinPop.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "src/ui/ScreenColors.h"

namespace {

constexpr std::size_t kLabelCount = 4;  // more than can be under way at once
constexpr eng::Vec2 kLabelSize{220.0f, 110.0f};
constexpr int kFontSize = 66;
constexpr int kOutline = 6;
// The "+1" comes in small and springs to its size, rises, and fades over its second half.
constexpr eng::Vec2 kStartScale{0.5f, 0.5f};
constexpr float kSpringTime = 0.25f;
constexpr float kFadeDelay = 0.35f;

eng::Text& MakeLabel(eng::Scene& scene, eng::GameObject& parent, std::size_t index) {
    eng::GameObject& object = scene.CreateObject("CoinPop" + std::to_string(index), &parent);
    object.AddComponent<eng::UiRect>(kLabelSize);
    auto& label = object.AddComponent<eng::Text>(CoinPop::kText);
    label.fontSize = kFontSize;
    label.color = screen_colors::kGold;
    label.outline = kOutline;
    label.outlineColor = screen_colors::kInk;
    auto& tween = object.AddComponent<eng::Tween>();
    tween.Add(eng::TweenAnimation::Move(CoinPop::kPopId, {0.0f, 0.0f}, {0.0f, CoinPop::kRise},
                                        CoinPop::kPopTime, eng::Ease::OutQuad));
    tween.Add(eng::TweenAnimation::Scale(CoinPop::kPopId, kStartScale, {1.0f, 1.0f}, kSpringTime,
                                         eng::Ease::OutBack));
    // The fade lasts kPopTime - kFadeDelay = 0.7 - 0.35 = 0.35 s and starts 0.35 s in, so it ends
    // at the same moment as the rise. Changing either constant keeps the two ends together.
    eng::TweenAnimation fade = eng::TweenAnimation::Fade(
        CoinPop::kPopId, 1.0f, 0.0f, CoinPop::kPopTime - kFadeDelay, eng::Ease::InQuad);
    fade.delay = kFadeDelay;
    tween.Add(fade);
    object.SetActive(false);
    return label;
}

}  // namespace

CoinPop& CoinPop::Build(eng::Scene& scene, eng::GameObject& screen, eng::GameObject& coinTotal) {
    eng::GameObject& object = scene.CreateObject("CoinPop", &screen);
    auto& pop = object.AddComponent<CoinPop>();
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        pop.labels.emplace_back(MakeLabel(scene, object, i));
    }
    // A tween already on the coin total is reused, so the pulse joins the animations it holds
    // under its own id.
    auto* pulse = coinTotal.GetComponent<eng::Tween>();
    if (pulse == nullptr) {
        pulse = &coinTotal.AddComponent<eng::Tween>();
    }
    pulse->Add(eng::TweenAnimation::Scale(kPulseId, {kPulseScale, kPulseScale}, {1.0f, 1.0f},
                                          kPulseTime, eng::Ease::OutQuad));
    pop.total = pulse;
    return pop;
}

void CoinPop::RemapRefs(const eng::CloneMap& map) {
    map.Remap(labels);
    map.Remap(total);
}

// The name differs for each label, so cancelling one label's hide leaves the timers of the others
// running.
std::string CoinPop::HideCall(std::size_t label) {
    return "HidePop" + std::to_string(label);
}

void CoinPop::Show(eng::Vec2 world) {
    // The pulse comes before the checks below, so the total still swells when there is no camera
    // or no label to show.
    if (total) {
        total->Restart(kPulseId);
    }
    const auto* camera = engine().Services().Get<eng::Camera>();
    if (labels.empty() || camera == nullptr) {
        return;
    }
    // The labels take turns; the oldest gives way if all are up.
    const std::size_t index = next_;
    // The turn moves on before the label is checked, so an empty slot costs one pop and is passed
    // over next time. With four labels the order is 0, 1, 2, 3, 0.
    next_ = (next_ + 1) % labels.size();
    eng::Text* label = labels[index].get();
    if (label == nullptr) {
        return;
    }
    eng::GameObject& object = label->gameObject();
    object.transform().SetPosition(
        eng::Vec3(camera->WorldToCanvas(world) + eng::Vec2{0.0f, kAboveCoin}, 0.0f));
    object.SetActive(true);
    if (auto* tween = object.GetComponent<eng::Tween>()) {
        tween->Restart(kPopId);
    }
    const eng::Ref<eng::GameObject> shown(object);
    // A label reused before its time is up still has its old hide pending. Reused after 0.5 s, it
    // would vanish 0.2 s into the new pop unless that call were cancelled first.
    CancelInvoke(HideCall(index));
    // The lambda holds a Ref, not the reference `object`, so it can find out that the label has
    // gone by the time it runs. The delay equals the pop's length, so the label is hidden just as
    // its fade ends.
    Invoke(HideCall(index), kPopTime, [shown] {
        if (eng::GameObject* done = shown.get()) {
            done->SetActive(false);
        }
    });
}
