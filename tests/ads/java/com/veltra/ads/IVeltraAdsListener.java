package com.veltra.ads;

// Stand-in: the third network's listener.
public interface IVeltraAdsListener {
    void onVeltraAdsReady(String placementId);

    void onVeltraAdsStart(String placementId);

    void onVeltraAdsFinish(String placementId, VeltraAds.FinishState result);

    void onVeltraAdsError(VeltraAds.VeltraAdsError error, String message);
}
