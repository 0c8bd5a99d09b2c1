package com.tessaro.rimblade;

import android.app.Activity;

// Stand-in for the game's activity: the player class whose static field is the running one.
public class RimbladeActivity extends Activity {
    public static Activity currentActivity = new RimbladeActivity();
}
