#pragma once

// What the end of an ad means for the game.
//
// EndRewardedVideo: what a rewarded video that has ended means for the failed run it was meant to
// revive: with the reward earned the run continues with one more knife; without it, when the player
// asked for the video from the revive screen, the run ends; otherwise nothing. Only a run that is
// still waiting in Revive is touched: in the shop (no game manager), or once the run has
// continued or ended, a late video changes nothing.

namespace ads {

void EndRewardedVideo(bool rewardEarned);
// An interstitial (or the third network's plain video) has closed: the ad manager counts game
// overs from zero again.
void InterstitialClosed();

}  // namespace ads
