/*
 * Runs each ad through a small state machine: Load leads to Loading, Finish to Loaded or back to
 * Created, Show to Showing, and the end of the screen to Closed. Results come from the context's
 * drawn outcomes, from the presenter's reports or from Raise, and all of them reach the game
 * through callbacks queued on the context's schedule. Queued work carries unheld handles and looks
 * the ad up again when it runs, so an ad that has gone meanwhile is skipped. Loads asked for
 * before Initialize wait in a list that Initialize starts.
 */
#include "src/ads/sim/SimFacebook.h"

#include <algorithm>
#include <utility>

namespace ads::sim {
namespace {

constexpr const char* kNoFill = "No fill";

std::string MessageOr(std::string_view message, const char* fallback) {
    return message.empty() ? std::string(fallback) : std::string(message);
}

// Called through a copy: a callback may dispose its own ad, and with it the original.
template <class F>
void Call(F f) {
    // An empty function is skipped, so the game need not set every callback.
    if (f) {
        f();
    }
}

}  // namespace

SimFacebook::SimFacebook(SimContext& context, const SimulatedFacebook& config)
    : context_(context), config_(config) {}

SimFacebook::~SimFacebook() {
    ads_.ForEach([this](Ad& ad) { CloseScreen(ad); });
}

void SimFacebook::Initialize() {
    initialized_ = true;
    std::vector<AdHandle> waiting;
    // The swap empties the member list, so a second Initialize finds nothing to start again.
    waiting.swap(waitingForStart_);
    for (AdHandle ad : waiting) {
        StartLoad(ad);
    }
}

AdHandle SimFacebook::Make(AdFormat format) {
    // Creating an ad is also the moment when abandoned ones are cleared, so references to unheld
    // ads do not outlive this call.
    Collect();
    return ads_.Make(format);
}

void SimFacebook::Collect() {
    ads_.Collect([this](Ad& ad) { CloseScreen(ad); });  // a banner left up
    // Must follow the table's own Collect: Contains looks only for an entry, so an abandoned ad
    // would still count as present before it.
    std::erase_if(waitingForStart_, [this](AdHandle ad) { return !ads_.Contains(ad); });
}

std::size_t SimFacebook::Kept(AdFormat format) const {
    return ads_.Kept(format);
}

AdHandle SimFacebook::CreateBannerView(std::string_view, int) {
    return Make(AdFormat::Banner);
}
AdHandle SimFacebook::CreateInterstitial(std::string_view) {
    return Make(AdFormat::Interstitial);
}
AdHandle SimFacebook::CreateRewardedVideo(std::string_view) {
    return Make(AdFormat::Rewarded);
}

// An ad nobody holds any more is gone, though Collect has not yet let go of its memory.
SimFacebook::Ad* SimFacebook::Find(AdHandle ad) {
    return ads_.Find(ad);
}

void SimFacebook::Register(AdHandle ad, eng::GameObject& owner) {
    if (Ad* a = Find(ad)) {
        a->owner = &owner;
        // Tells an ad that never had an owner, which still gets its callbacks, from one whose
        // owner is gone, which gets none.
        a->registered = true;
    }
}
// The three setters replace the whole set for their format and ignore an ad that is gone. Queued
// deliveries read the set when they run, so a replacement also applies to events already queued.
void SimFacebook::SetBannerCallbacks(AdHandle ad, FacebookBannerCallbacks callbacks) {
    if (Ad* a = Find(ad)) {
        a->banner = std::move(callbacks);
    }
}
void SimFacebook::SetInterstitialCallbacks(AdHandle ad, FacebookInterstitialCallbacks callbacks) {
    if (Ad* a = Find(ad)) {
        a->interstitial = std::move(callbacks);
    }
}
void SimFacebook::SetRewardedCallbacks(AdHandle ad, FacebookRewardedCallbacks callbacks) {
    if (Ad* a = Find(ad)) {
        a->rewarded = std::move(callbacks);
    }
}

const SimulatedFormat& SimFacebook::FormatOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return config_.banner;
        case AdFormat::Interstitial:
            return config_.interstitial;
        default:
            return config_.rewarded;
    }
}

void SimFacebook::Deliver(AdHandle ad, std::function<void(Ad&)> call) {
    // The unheld handle keeps a queued callback from prolonging the ad's life. Both the ad and its
    // owner are checked when the callback runs, not when it is queued, since either may go in
    // between.
    context_.Soon([this, ad = ad.Unheld(), call = std::move(call)] {
        Ad* a = Find(ad);
        // Callbacks go to ads registered with an object that still exists.
        if (a != nullptr && (!a->registered || a->owner)) {
            call(*a);
        }
    });
}

void SimFacebook::Load(AdHandle ad) {
    Ad* a = Find(ad);
    // A load under way or an ad on screen ignores the call; from Created, Loaded or Closed a new
    // load begins.
    if (a == nullptr || a->state == State::Loading || a->state == State::Showing) {
        return;
    }
    // Set even when the load has to wait for Initialize, so a repeated Load returns above and the
    // ad is queued only once.
    a->state = State::Loading;
    if (!initialized_) {
        waitingForStart_.push_back(ad.Unheld());  // starts with the SDK
        return;
    }
    StartLoad(ad);
}

void SimFacebook::StartLoad(AdHandle ad) {
    Ad* a = Find(ad);
    if (a == nullptr) {
        return;
    }
    // Only auto mode schedules a result here. In manual mode the ad stays Loading until Raise
    // sends "loaded" or "failed"; with the mode off it stays so.
    context_.StartLoad(FormatOf(a->format),
                       [this, ad = ad.Unheld()](bool filled, const std::string& message) {
                           Finish(ad, filled, message);
                       });
}

// A load ends now (at the delivery point): the state changes with its callback.
void SimFacebook::Finish(AdHandle ad, bool filled, const std::string& message) {
    Ad* a = Find(ad);
    // The first result wins: if "loaded" and then "failed" are raised before delivery, the first
    // makes the ad Loaded and the second stops here.
    if (a == nullptr || a->state != State::Loading) {
        return;
    }
    // A failure returns the ad to Created, from which Load may try again. The state changes even
    // when the owner is gone and no callback is made.
    a->state = filled ? State::Loaded : State::Created;
    if (!a->registered || a->owner) {
        if (filled) {
            Call(a->format == AdFormat::Banner         ? a->banner.didLoad
                 : a->format == AdFormat::Interstitial ? a->interstitial.didLoad
                                                       : a->rewarded.didLoad);
        } else {
            // A copy, like the parameter of Call, because the callback may dispose the ad that
            // stores it.
            const auto fail = a->format == AdFormat::Banner         ? a->banner.didFail
                              : a->format == AdFormat::Interstitial ? a->interstitial.didFail
                                                                    : a->rewarded.didFail;
            if (fail) {
                fail(message);
            }
        }
    }
}

void SimFacebook::ShowBanner(AdHandle held, FacebookBannerPosition position, float customY) {
    const AdHandle banner = held.Unheld();
    Ad* a = Find(banner);
    AdPresenter* presenter = context_.Presenter();
    if (a == nullptr || a->format != AdFormat::Banner || a->state != State::Loaded ||
        presenter == nullptr) {
        return;
    }
    // A banner stays Loaded while it is up, so it can be shown again at another position; the
    // earlier screen is closed first to keep one screen per banner.
    if (a->screen != 0) {
        presenter->Close(a->screen);
    }
    AdScreenRequest request;
    request.network = AdNetwork::Facebook;
    request.format = AdFormat::Banner;
    request.spot = position == FacebookBannerPosition::Top      ? BannerSpot::Top
                   : position == FacebookBannerPosition::Bottom ? BannerSpot::Bottom
                                                                : BannerSpot::Custom;
    request.customY = customY;
    request.bannerHeight = static_cast<float>(FacebookSdk::kBannerHeight);
    AdScreenReports reports;
    // The presenter may report after the networks are gone, so each report tests this token before
    // it touches `this`.
    std::weak_ptr<int> alive = context_.alive;
    reports.opened = [this, alive, banner] {
        if (!alive.expired()) {
            Deliver(banner, [](Ad& ad) { Call(ad.banner.impression); });
        }
    };
    reports.clicked = [this, alive, banner] {
        if (!alive.expired()) {
            Deliver(banner, [](Ad& ad) { Call(ad.banner.clicked); });
        }
    };
    reports.closed = [](bool) {};
    // No hold is taken for a banner, unlike in Show: once the game drops its handles, Collect may
    // close this screen.
    a->screen = presenter->Open(request, std::move(reports));
}

bool SimFacebook::Show(AdHandle held) {
    const AdHandle ad = held.Unheld();
    Ad* a = Find(ad);
    if (a == nullptr || a->format == AdFormat::Banner || a->state != State::Loaded) {
        return false;
    }
    // Showing must be set before the branch without a presenter, because OnScreenClosed ignores an
    // ad in another state.
    a->state = State::Showing;
    // Cleared for each show, so a reward from an earlier one cannot allow a "validated" event now.
    a->completed = false;
    a->onScreen = a->held.lock();  // on screen it stays, whoever lets go of it
    AdPresenter* presenter = context_.Presenter();
    if (presenter == nullptr) {
        OnScreenClosed(ad, false);  // nowhere to show it: it closes at the delivery point
        return true;
    }
    AdScreenRequest request;
    request.network = AdNetwork::Facebook;
    request.format = a->format;
    // Only rewarded ads take the configured countdown; an interstitial gets 0.
    request.countdownSeconds =
        a->format == AdFormat::Rewarded ? config_.rewarded.countdownSeconds : 0.0f;
    AdScreenReports reports;
    std::weak_ptr<int> alive = context_.alive;
    reports.opened = [this, alive, ad] {
        if (alive.expired()) {
            return;
        }
        Deliver(ad, [](Ad& x) {
            Call(x.format == AdFormat::Rewarded ? x.rewarded.impression
                                                : x.interstitial.impression);
        });
    };
    reports.clicked = [this, alive, ad] {
        if (alive.expired()) {
            return;
        }
        Deliver(ad, [](Ad& x) {
            Call(x.format == AdFormat::Rewarded ? x.rewarded.clicked : x.interstitial.clicked);
        });
    };
    reports.closed = [this, alive, ad](bool rewardEarned) {
        if (!alive.expired()) {
            if (Ad* x = Find(ad)) {
                // The screen has already ended, so its id is forgotten and CloseScreen will not
                // close it again later.
                x->screen = 0;
            }
            OnScreenClosed(ad, rewardEarned);
        }
    };
    a->screen = presenter->Open(request, std::move(reports));
    return true;
}

// The player closed the ad: reward (and the server's word on it), then the close.
void SimFacebook::OnScreenClosed(AdHandle ad, bool rewardEarned) {
    Ad* a = Find(ad);
    // Lets a show end only once: after Raise has set Closed, a late report from the presenter
    // stops here.
    if (a == nullptr || a->state != State::Showing) {
        return;
    }
    a->state = State::Closed;
    // A rewarded ad closed with its reward queues complete, validated, then didClose; closed
    // without it, only didClose. An interstitial queues just didClose whatever the flag says.
    if (a->format == AdFormat::Rewarded && rewardEarned) {
        a->completed = true;
        Deliver(ad, [](Ad& x) { Call(x.rewarded.complete); });
        Deliver(ad, [](Ad& x) { Call(x.rewarded.validated); });
    }
    Deliver(ad, [](Ad& x) {
        Call(x.format == AdFormat::Rewarded ? x.rewarded.didClose : x.interstitial.didClose);
    });
    EndShow(ad);
}

void SimFacebook::EndShow(AdHandle ad) {
    // The hold is dropped by a queued step, not at once. If the game had already let go of its
    // handles, dropping it now would make Find fail for the close callbacks still waiting.
    context_.Soon([this, ad = ad.Unheld()] {
        if (Ad* a = Find(ad)) {
            a->onScreen.reset();
        }
    });
}

bool SimFacebook::IsValid(AdHandle ad) const {
    const Ad* a = ads_.Find(ad);
    // True only between a successful load and the show or a new load; an interstitial on screen is
    // no longer valid.
    return a != nullptr && a->state == State::Loaded;
}

void SimFacebook::CloseScreen(Ad& ad) {
    // An id of 0 means no screen, and resetting it makes a second call do nothing.
    if (ad.screen != 0) {
        if (AdPresenter* presenter = context_.Presenter()) {
            presenter->Close(ad.screen);
        }
        ad.screen = 0;
    }
}

void SimFacebook::Dispose(AdHandle ad) {
    // Removes the ad even while handles or the on-screen hold remain; callbacks still queued for
    // it then find no ad and are dropped.
    if (ads_.Erase(ad, [this](Ad& a) { CloseScreen(a); })) {
        std::erase(waitingForStart_, ad);
    }
}

std::string SimFacebook::Raise(AdFormat format, std::string_view event, std::string_view message) {
    if (format == AdFormat::Video) {
        return "facebook has no video format";
    }
    if (event == "init") {
        return "facebook starts when the game starts it";
    }
    const AdHandle newest = ads_.Newest(format);
    // Newest also returns ads nobody holds, and Find rejects those. In that case the answer is "no
    // ad", even if an older one of the format is still held.
    Ad* a = Find(newest);
    if (a == nullptr) {
        return "facebook has no " + std::string(FormatName(format)) + " ad";
    }
    const bool banner = format == AdFormat::Banner;
    const bool rewarded = format == AdFormat::Rewarded;
    const auto notNow = [&] {
        return "facebook cannot send " + std::string(event) + " for its " +
               std::string(FormatName(format)) + " now";
    };
    if (event == "loaded" || event == "failed") {
        if (a->state != State::Loading || !initialized_) {
            return notNow();
        }
        const bool filled = event == "loaded";
        // Copied into a string because the view's text may be gone by the time the queued step
        // runs.
        const std::string text = MessageOr(message, kNoFill);
        context_.Soon([this, newest, filled, text] { Finish(newest, filled, text); });
        return {};
    }
    if (event == "impression" || event == "clicked") {
        // A banner never enters Showing, so Loaded is its state for these events; the full-screen
        // formats must be on screen.
        if (a->state != (banner ? State::Loaded : State::Showing)) {
            return notNow();
        }
        const bool click = event == "clicked";
        Deliver(newest, [click](Ad& x) {
            if (x.format == AdFormat::Banner) {
                Call(click ? x.banner.clicked : x.banner.impression);
            } else if (x.format == AdFormat::Interstitial) {
                Call(click ? x.interstitial.clicked : x.interstitial.impression);
            } else {
                Call(click ? x.rewarded.clicked : x.rewarded.impression);
            }
        });
        return {};
    }
    if (rewarded && event == "complete") {
        if (a->state != State::Showing) {
            return notNow();
        }
        // Set now, not at delivery, so a script can raise "validated" right after "complete" in
        // the same frame.
        a->completed = true;
        Deliver(newest, [](Ad& x) { Call(x.rewarded.complete); });
        return {};
    }
    if (rewarded && (event == "validated" || event == "not_validated")) {
        // Depends on the reward, not on the screen, so the verdict may also come after the close
        // while the ad is still kept.
        if (!a->completed) {
            return notNow();
        }
        const bool ok = event == "validated";
        Deliver(newest, [ok](Ad& x) { Call(ok ? x.rewarded.validated : x.rewarded.notValidated); });
        return {};
    }
    if (!banner && event == "closed") {
        if (a->state != State::Showing) {
            return notNow();
        }
        // Closed comes before CloseScreen, so that a close report caused by it fails the Showing
        // test in OnScreenClosed and didClose is not queued twice.
        a->state = State::Closed;
        CloseScreen(*a);
        Deliver(newest, [](Ad& x) {
            Call(x.format == AdFormat::Rewarded ? x.rewarded.didClose : x.interstitial.didClose);
        });
        EndShow(newest);
        return {};
    }
    if (!banner && event == "destroyed") {
        // Accepted during a show or after its close. From Showing it ends the show with
        // screenDestroyed alone, without didClose.
        if (a->state != State::Showing && a->state != State::Closed) {
            return notNow();
        }
        a->state = State::Closed;
        CloseScreen(*a);
        Deliver(newest, [](Ad& x) {
            Call(x.format == AdFormat::Rewarded ? x.rewarded.screenDestroyed
                                                : x.interstitial.screenDestroyed);
        });
        EndShow(newest);
        return {};
    }
    // Also reached by known events that do not fit the format, such as "closed" for a banner or
    // "complete" for an interstitial.
    return "facebook has no event " + std::string(event) + " for its " +
           std::string(FormatName(format));
}

}  // namespace ads::sim
