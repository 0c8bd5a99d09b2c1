#pragma once

class UIManager;

// The menu screen of the play scene, on the widgets of the UI manager: the title form of the
// app's first scene (the Play button, a roomy button row) and the game-over form (the highest
// level, the restart, share, daily-reward and cross-promotion buttons, a tighter row, and the
// picture of the failed run when there is one to read).
class MenuScreen {
public:
    static void LayOutTitleForm(UIManager& ui);
    static void ShowGameOverForm(UIManager& ui);
};
