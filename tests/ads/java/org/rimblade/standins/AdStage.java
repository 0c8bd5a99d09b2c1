package org.rimblade.standins;

import com.facebook.ads.AdError;
import com.facebook.ads.AdView;
import com.facebook.ads.InterstitialAd;
import com.facebook.ads.RewardedVideoAd;
import com.facebook.ads.S2SRewardedVideoAdListener;
import com.google.android.gms.ads.AdListener;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.initialization.InitializationStatus;
import com.google.android.gms.ads.rewarded.RewardedAd;
import com.google.android.gms.common.GoogleApiAvailability;
import com.google.android.gms.tasks.Task;
import com.veltra.ads.IVeltraAdsListener;
import com.veltra.ads.VeltraAds;

// The test's side of the stand-in SDKs: it raises a network's callbacks on the newest ad
// object of a format ("rewarded_shown": the rewarded ad shown last), as the network would, on
// the calling thread or on a thread of its own.
// Events: the runner's words ("loaded", "failed", "closed", ...); `text` is the message of a
// failure, or the placement of the third network's events.
public final class AdStage {
    private AdStage() {}

    public static void raise(String network, String format, String event, String text) {
        switch (network) {
            case "facebook":
                facebook(format, event, text);
                break;
            case "google":
                google(format, event, text);
                break;
            case "veltra":
                veltra(event, text);
                break;
            case "analytics":
                Task<Void> check = GoogleApiAvailability.check;
                check.successful = event.equals("available");
                check.listener.onComplete(check);
                break;
            default:
                throw new IllegalArgumentException("no network " + network);
        }
    }

    // Every event of the space-separated `events`, in order, from one new thread; returns
    // once that thread has raised them all.
    public static void raiseOnThread(String network, String format, String events, String text)
            throws InterruptedException {
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                for (String event : events.split(" ")) {
                    raise(network, format, event, text);
                }
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "network-thread");
        thread.start();
        thread.join();
        if (failure[0] != null) {
            throw new IllegalStateException(failure[0]);
        }
    }

    private static void facebook(String format, String event, String text) {
        if (format.equals("banner")) {
            com.facebook.ads.AdListener l = AdView.newest.listener;
            switch (event) {
                case "loaded": l.onAdLoaded(AdView.newest); return;
                case "failed": l.onError(AdView.newest, new AdError(text)); return;
                case "impression": l.onLoggingImpression(AdView.newest); return;
                case "clicked": l.onAdClicked(AdView.newest); return;
                default: break;
            }
        } else if (format.equals("interstitial")) {
            InterstitialAd ad = InterstitialAd.newest;
            switch (event) {
                case "loaded": ad.loaded = true; ad.listener.onAdLoaded(ad); return;
                case "failed": ad.listener.onError(ad, new AdError(text)); return;
                case "impression": ad.listener.onLoggingImpression(ad); return;
                case "clicked": ad.listener.onAdClicked(ad); return;
                case "closed": ad.listener.onInterstitialDismissed(ad); return;
                case "destroyed":
                    ((com.facebook.ads.InterstitialAdExtendedListener) ad.listener)
                            .onInterstitialActivityDestroyed();
                    return;
                default: break;
            }
        } else if (format.startsWith("rewarded")) {
            RewardedVideoAd ad =
                    format.equals("rewarded_shown") ? RewardedVideoAd.shown : RewardedVideoAd.newest;
            switch (event) {
                case "loaded": ad.loaded = true; ad.listener.onAdLoaded(ad); return;
                case "failed": ad.listener.onError(ad, new AdError(text)); return;
                case "impression": ad.listener.onLoggingImpression(ad); return;
                case "clicked": ad.listener.onAdClicked(ad); return;
                case "complete": ad.listener.onRewardedVideoCompleted(); return;
                case "validated":
                    ((S2SRewardedVideoAdListener) ad.listener).onRewardServerSuccess();
                    return;
                case "not_validated":
                    ((S2SRewardedVideoAdListener) ad.listener).onRewardServerFailed();
                    return;
                case "closed": ad.listener.onRewardedVideoClosed(); return;
                case "destroyed":
                    ((com.facebook.ads.RewardedVideoAdExtendedListener) ad.listener)
                            .onRewardedVideoActivityDestroyed();
                    return;
                default: break;
            }
        }
        throw new IllegalArgumentException("facebook " + format + " " + event);
    }

    private static void google(String format, String event, String text) {
        if (event.equals("init")) {
            MobileAds.listener.onInitializationComplete(new InitializationStatus());
            return;
        }
        if (format.equals("banner") || format.equals("interstitial")) {
            boolean banner = format.equals("banner");
            AdListener l = banner ? com.google.android.gms.ads.AdView.newest.listener
                                  : com.google.android.gms.ads.InterstitialAd.newest.listener;
            switch (event) {
                case "loaded":
                    if (!banner) {
                        com.google.android.gms.ads.InterstitialAd.newest.loaded = true;
                    }
                    l.onAdLoaded();
                    return;
                case "failed": l.onAdFailedToLoad(new LoadAdError(text)); return;
                case "opening": l.onAdOpened(); return;
                case "closed": l.onAdClosed(); return;
                case "left_application": l.onAdLeftApplication(); return;
                default: break;
            }
        } else if (format.startsWith("rewarded")) {
            RewardedAd ad = format.equals("rewarded_shown") ? RewardedAd.shown : RewardedAd.newest;
            switch (event) {
                case "loaded": ad.loaded = true; ad.loadCallback.onRewardedAdLoaded(); return;
                case "failed": ad.loadCallback.onRewardedAdFailedToLoad(new LoadAdError(text)); return;
                case "opening": ad.showCallback.onRewardedAdOpened(); return;
                case "failed_to_show":
                    ad.showCallback.onRewardedAdFailedToShow(
                            new com.google.android.gms.ads.AdError(text));
                    return;
                case "earned": ad.showCallback.onUserEarnedReward(null); return;
                case "closed": ad.showCallback.onRewardedAdClosed(); return;
                default: break;
            }
        }
        throw new IllegalArgumentException("google " + format + " " + event);
    }

    private static void veltra(String event, String placement) {
        for (IVeltraAdsListener l : VeltraAds.listeners) {
            switch (event) {
                case "ready": VeltraAds.ready.add(placement); l.onVeltraAdsReady(placement); break;
                case "started": l.onVeltraAdsStart(placement); break;
                case "finished": l.onVeltraAdsFinish(placement, VeltraAds.FinishState.COMPLETED); break;
                case "skipped": l.onVeltraAdsFinish(placement, VeltraAds.FinishState.SKIPPED); break;
                case "failed": l.onVeltraAdsFinish(placement, VeltraAds.FinishState.ERROR); break;
                case "error":
                    l.onVeltraAdsError(VeltraAds.VeltraAdsError.INTERNAL_ERROR, placement);
                    break;
                default: throw new IllegalArgumentException("veltra " + event);
            }
        }
    }

    // Everything the stand-ins remember, forgotten between tests.
    public static void reset() {
        Stage.reset();
        com.facebook.ads.AudienceNetworkAds.initialized = false;
        VeltraAds.listeners.clear();
        VeltraAds.ready.clear();
        RewardedVideoAd.shown = null;
        RewardedAd.shown = null;
    }
}
