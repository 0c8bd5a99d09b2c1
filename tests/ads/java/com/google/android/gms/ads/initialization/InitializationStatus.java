package com.google.android.gms.ads.initialization;

// Stand-in: how the start went (not looked at).
public final class InitializationStatus {}
