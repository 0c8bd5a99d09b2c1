#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SpriteAtlas.h"

class UIManager;

// The widget tree of the play scene's screens, in canvas pixels (1080 x 1920, origin at the
// bottom-left corner), with the object names the UI manager's fields are known by and, for
// buttons without a field, the name of their handler (ReviveBtn, SkipBtn, CharacterBtn,
// SettingBtn, BackBtn, RateAppBtn, FacebookShareBtn, TwitterShareBtn):
//
//   Canvas
//     gameplayUI      stateUI > stateTxt, coinUI > coinsTxt and its coin, bossFightUI >
//                     bossNameTxt, bossFightUI1 (tween "show"), knifeCountUI (one column of icons)
//     gameplayPanel   the full-screen fade; on a reload opaque until play begins
//     reviveUI        a shade and a panel: the countdown ring reviveCoverImg round ReviveBtn;
//                     SkipBtn comes later
//     gameOverUI      gameNameTxt (with the floating emblem, a target with knives in its rim,
//                     and the hint under it), runStateTxt over highestStateTxt over
//                     menuCoinUI > menuCoinsTxt and its coin, shareImage tilted in a white card
//                     that shows only with it, the row (cycleAdBtn, shareBtn, playBtn,
//                     restartBtn, dailyRewardBtn > dailyRewardText, colorAdBtn; the two other
//                     games named under their buttons, as the UI manager's fields have them),
//                     freeCoinsBtn, the services column (SettingBtn, CharacterBtn, RateAppBtn,
//                     FacebookShareBtn, each in a slot that slides it in from wholly out of sight,
//                     one after another), TwitterShareBtn across from FacebookShareBtn on the right
//                     edge, and the settings column (BackBtn, soundOnBtn/soundOffBtn,
//                     musicOnBtn/musicOffBtn) that waits off the left edge until the settings
//                     button swaps it in, and quitHintTxt, the back key's "Press Esc again to
//                     quit" (hidden)
//   and beside the UI manager, its BackKey
//
// Every button first plays the button sound, then runs its handler on the UI manager.
class UiLayout {
public:
    static constexpr eng::Vec2 kCanvasSize{eng::Letterbox::kCanvasWidth,
                                           eng::Letterbox::kCanvasHeight};
    // Where the buttons of the services column rest once they have slid in.
    static constexpr float kColumnX = 110.0f;
    static constexpr float kSkipButtonDelay = 1.0f;
    static constexpr float kRestartDelay = 0.3f;

    // Builds the canvas with every screen, fills the UI manager's widget fields and binds the
    // buttons. Pictures come from `atlas` by the art's sprite names; without one (or for a
    // name it lacks) a widget draws as a plain colour. Returns the canvas object.
    static eng::GameObject& Build(eng::Scene& scene, UIManager& ui,
                                  const eng::SpriteAtlas* atlas = nullptr);

    // One knife-count icon, as the level builder copies it into the UI manager's knifeCountUI.
    static eng::GameObject& BuildKnifeIconTemplate(eng::Scene& scene,
                                                   const eng::SpriteAtlas* atlas = nullptr);
};
