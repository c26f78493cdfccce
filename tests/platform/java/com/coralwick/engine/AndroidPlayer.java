// Stand-in for the engine's Android player class and its running activity.
package com.coralwick.engine;

import android.app.Activity;

public class AndroidPlayer {
    public static Activity currentActivity = new Activity();
}
