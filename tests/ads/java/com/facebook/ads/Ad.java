package com.facebook.ads;

// Stand-in: any ad object of the first network.
public interface Ad {}
