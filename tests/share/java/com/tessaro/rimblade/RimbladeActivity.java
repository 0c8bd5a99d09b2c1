package com.tessaro.rimblade;

import android.app.Activity;
import android.view.View;
import org.rimblade.standins.Journal;

// Stand-in for the game's activity: the player class whose static field is the running one,
// and which lays out the ad networks' banner views over the game.
public class RimbladeActivity extends Activity {
    public static Activity currentActivity = new RimbladeActivity();

    // `gravity` as Android's Gravity flags, `y` the offset from that edge in density points.
    public static void placeBanner(View view, int gravity, int y) {
        Journal.add("placeBanner " + view.getClass().getName() + " " + gravity + " " + y);
    }
}
