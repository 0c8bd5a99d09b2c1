package com.google.ads.mediation.admob;

// Stand-in: the adapter whose extras a request carries.
public final class AdMobAdapter {}
