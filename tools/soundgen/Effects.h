#pragma once

#include "tools/soundgen/Track.h"

namespace rimblade::soundgen {

// The game's short sounds, each built from our own oscillators, noise and filters. Each is
// normalised to its own loudness; none reaches full scale.
class Effects {
public:
    static Track Button();         // soft click
    static Track ThrowKnife();     // whoosh
    static Track HitTarget();      // wooden thud
    static Track HitCoin();        // bright clink
    static Track FinishState();    // short success jingle
    static Track BossExplode();    // crunchy explosion
    static Track GameOver();       // descending sad jingle
    static Track Rewarded();       // sparkle chime
    static Track Unlock();         // unlock chime
    static Track Tick();           // countdown tick
    static Track KnifeHitKnife();  // metal clang
};

}  // namespace rimblade::soundgen
