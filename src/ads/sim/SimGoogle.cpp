/*
 * Plays an ad network by timer or by script: each ad is an entry in ads_ that moves through
 * Created, Loading, Loaded, Showing and Closed, and a failed load puts it back to Created. Calls
 * from the game change that state at once, while outcomes wait in the context's schedule and look
 * the ad up again by handle, since it may be gone by then. Game handlers run on worker_, in the
 * order they were posted. A Load made before the start waits in waitingForStart_ until Start hands
 * it on. Raise drives the same states by hand.
 */
#include "src/ads/sim/SimGoogle.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ads::sim {
namespace {

constexpr const char* kNoFill = "No fill";

std::string MessageOr(std::string_view message, const char* fallback) {
    return message.empty() ? std::string(fallback) : std::string(message);
}

// A handler taken as it stands now, called later on the worker.
std::function<void()> Later(const std::function<void()>& handler) {
    return [handler] {
        if (handler) {
            handler();
        }
    };
}
std::function<void()> Later(const std::function<void(const std::string&)>& handler,
                            std::string message) {
    return [handler, message = std::move(message)] {
        if (handler) {
            handler(message);
        }
    };
}

// `event`, holding the ad on screen until it has been raised.
std::function<void()> Holding(std::shared_ptr<const void> hold, std::function<void()> event) {
    // The worker drops a job's captures right after running it, so the hold ends just after the
    // handler returns. Until then Collect cannot drop the ad and cancel the very event being
    // delivered.
    return [hold = std::move(hold), event = std::move(event)] { event(); };
}

}  // namespace

SimGoogle::SimGoogle(SimContext& context, const SimulatedGoogle& config)
    : context_(context), config_(config) {}

SimGoogle::~SimGoogle() {
    // Cancel waits for a running handler to finish, and jobs still queued see the flag and skip
    // theirs. Only then are the screens closed.
    worker_.Cancel(sdkCancelled_);
    ads_.ForEach([this](Ad& ad) { CloseScreen(ad); });
}

void SimGoogle::Initialize(std::function<void()> onComplete) {
    // A second call changes nothing, and its onComplete is dropped without being called.
    if (initializing_ || started_) {
        return;
    }
    initializing_ = true;
    onStarted_ = std::move(onComplete);
    // Outside Auto no timer is set, so the start comes only from Raise with "init".
    if (context_.mode == SimMode::Auto) {
        context_.After(config_.startSeconds, [this] { Start(); });
    }
}

void SimGoogle::Start() {
    if (started_ || !initializing_) {
        return;
    }
    started_ = true;
    // Posted before the waiting loads are started, so the game hears of the start before any load
    // result.
    worker_.Post(sdkCancelled_, Later(onStarted_));
    std::vector<AdHandle> waiting;
    // Swapping empties the member first, so the loop walks a list that nothing else can change.
    waiting.swap(waitingForStart_);
    for (AdHandle ad : waiting) {
        StartLoad(ad);
    }
}

// An ad nobody holds any more is gone, though Collect has not yet let go of its memory.
SimGoogle::Ad* SimGoogle::Find(AdHandle ad) {
    return ads_.Find(ad);
}

AdHandle SimGoogle::Make(AdFormat format) {
    Collect();
    return ads_.Make(format);
}

void SimGoogle::Collect() {
    ads_.Collect([this](Ad& ad) { Release(ad); });
    // Handles of ads just let go would otherwise stay queued until the start.
    std::erase_if(waitingForStart_, [this](AdHandle ad) { return !ads_.Contains(ad); });
}

std::size_t SimGoogle::Kept(AdFormat format) const {
    return ads_.Kept(format);
}

AdHandle SimGoogle::CreateBannerView(std::string_view, GoogleAdPosition) {
    return Make(AdFormat::Banner);
}
AdHandle SimGoogle::CreateInterstitial(std::string_view) {
    return Make(AdFormat::Interstitial);
}
AdHandle SimGoogle::CreateRewardedAd(std::string_view) {
    return Make(AdFormat::Rewarded);
}

void SimGoogle::Subscribe(AdHandle ad, GoogleBannerEvents events) {
    if (Ad* a = Find(ad)) {
        a->banner = std::move(events);
    }
}
void SimGoogle::Subscribe(AdHandle ad, GoogleInterstitialEvents events) {
    if (Ad* a = Find(ad)) {
        a->interstitial = std::move(events);
    }
}
void SimGoogle::Subscribe(AdHandle ad, GoogleRewardedEvents events) {
    if (Ad* a = Find(ad)) {
        a->rewarded = std::move(events);
    }
}

const SimulatedFormat& SimGoogle::FormatOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return config_.banner;
        case AdFormat::Interstitial:
            return config_.interstitial;
        default:
            return config_.rewarded;
    }
}

// A job passes two flags: the worker checks the ad's own before running it, and the job itself
// checks the SDK's. Both are read under the worker's run lock, which Cancel also takes, so neither
// can change halfway through a handler.
void SimGoogle::Send(const Ad& ad, std::function<void()> event) {
    // The SDK's end cancels everything; an ad's destruction cancels its own.
    worker_.Post(ad.cancelled, [sdk = sdkCancelled_, event = std::move(event)] {
        if (!*sdk) {
            event();
        }
    });
}

void SimGoogle::Load(AdHandle ad, const GoogleAdRequest& request) {
    Ad* a = Find(ad);
    // Created, Loaded and Closed ads may all load. Loading a Loaded one again makes IsLoaded false
    // until the new result is in.
    if (a == nullptr || a->state == State::Loading || a->state == State::Showing) {
        return;
    }
    lastRequest_ = request;
    a->state = State::Loading;
    if (!started_) {
        // Without a hold, the queue does not keep alive an ad the game lets go of before the
        // start.
        waitingForStart_.push_back(ad.Unheld());
        return;
    }
    StartLoad(ad);
}

void SimGoogle::StartLoad(AdHandle ad) {
    Ad* a = Find(ad);
    if (a == nullptr) {
        return;
    }
    context_.StartLoad(FormatOf(a->format),
                       [this, ad = ad.Unheld()](bool filled, const std::string& message) {
                           Finish(ad, filled, message);
                       });
}

// Takes the result of a timed load and of a scripted one alike. The first to arrive wins: if a
// script raises "loaded" twice in one frame, both pass the check in Raise, but the second finds
// the ad Loaded here and is dropped.
void SimGoogle::Finish(AdHandle ad, bool filled, const std::string& message) {
    Ad* a = Find(ad);
    if (a == nullptr || a->state != State::Loading) {
        return;
    }
    a->state = filled ? State::Loaded : State::Created;
    switch (a->format) {
        case AdFormat::Banner:
            Send(*a, filled ? Later(a->banner.loaded) : Later(a->banner.failedToLoad, message));
            break;
        case AdFormat::Interstitial:
            Send(*a, filled ? Later(a->interstitial.loaded)
                            : Later(a->interstitial.failedToLoad, message));
            break;
        default:
            Send(*a, filled ? Later(a->rewarded.loaded) : Later(a->rewarded.failedToLoad, message));
            break;
    }
}

bool SimGoogle::IsLoaded(AdHandle ad) const {
    const Ad* a = ads_.Find(ad);
    return a != nullptr && a->state == State::Loaded;
}

bool SimGoogle::Show(AdHandle held) {
    // The reports below capture this handle, and a holding one would keep the ad alive for as long
    // as the screen kept its reports.
    const AdHandle ad = held.Unheld();
    Ad* a = Find(ad);
    if (a == nullptr || a->format == AdFormat::Banner || a->state != State::Loaded) {
        return false;
    }
    a->state = State::Showing;
    a->onScreen = a->held.lock();  // on screen it stays, whoever lets go of it
    AdPresenter* presenter = context_.Presenter();
    if (presenter == nullptr) {
        // With no presenter the ad counts as closed without a reward at the next delivery: the
        // game gets its closed event but no opening.
        context_.Soon([this, ad] { OnScreenClosed(ad, false); });
        return true;
    }
    AdScreenRequest request;
    request.network = AdNetwork::Google;
    request.format = a->format;
    request.countdownSeconds =
        a->format == AdFormat::Rewarded ? config_.rewarded.countdownSeconds : 0.0f;
    AdScreenReports reports;
    // The presenter may outlive this object and still call a report, so each report checks alive
    // before touching `this`.
    std::weak_ptr<int> alive = context_.alive;
    reports.opened = [this, alive, ad] {
        if (alive.expired()) {
            return;
        }
        // Reports only schedule work; the event goes to the worker at the delivery point, which
        // keeps its place in the frame fixed.
        context_.Soon([this, ad] {
            if (Ad* x = Find(ad); x != nullptr && x->state == State::Showing) {
                Send(*x, Later(x->format == AdFormat::Rewarded ? x->rewarded.opening
                                                               : x->interstitial.opening));
            }
        });
    };
    reports.clicked = [this, alive, ad] {
        if (alive.expired()) {
            return;
        }
        context_.Soon([this, ad] {
            // A click on a rewarded ad raises nothing.
            if (Ad* x = Find(ad); x != nullptr && x->format == AdFormat::Interstitial) {
                Send(*x, Later(x->interstitial.leftApplication));
            }
        });
    };
    reports.closed = [this, alive, ad](bool rewardEarned) {
        if (alive.expired()) {
            return;
        }
        if (Ad* x = Find(ad)) {
            // The screen is already gone, so a later CloseScreen must not close it again. The
            // state stays Showing until OnScreenClosed runs.
            x->screen = 0;
        }
        context_.Soon([this, ad, rewardEarned] { OnScreenClosed(ad, rewardEarned); });
    };
    a->screen = presenter->Open(request, std::move(reports));
    return true;
}

void SimGoogle::OnScreenClosed(AdHandle ad, bool rewardEarned) {
    Ad* a = Find(ad);
    // A close raised by script has already set Closed, so the screen's own report that follows
    // ends here and the game hears of one close only.
    if (a == nullptr || a->state != State::Showing) {
        return;
    }
    a->state = State::Closed;
    if (a->format == AdFormat::Rewarded) {
        if (rewardEarned) {
            // Posted ahead of closed, so a handler for closed can already know whether the reward
            // was earned.
            Send(*a, Later(a->rewarded.earnedReward));
        }
        // Moving onScreen into the job ends the network's hold with this event: if the game has
        // let go too, the ad can be collected once closed has run.
        Send(*a, Holding(std::move(a->onScreen), Later(a->rewarded.closed)));
    } else {
        Send(*a, Holding(std::move(a->onScreen), Later(a->interstitial.closed)));
    }
}

void SimGoogle::CloseScreen(Ad& ad) {
    if (ad.screen != 0) {
        if (AdPresenter* presenter = context_.Presenter()) {
            presenter->Close(ad.screen);
        }
        // Zero means no screen, so calling this twice closes it once.
        ad.screen = 0;
    }
}

void SimGoogle::Release(Ad& ad) {
    // Blocks while a handler is running, so no event of this ad is under way when its entry goes.
    // The worker holds that same lock during a handler, so this must not be reached from inside
    // one.
    worker_.Cancel(ad.cancelled);
    CloseScreen(ad);
}

void SimGoogle::Destroy(AdHandle ad) {
    if (ads_.Erase(ad, [this](Ad& a) { Release(a); })) {
        std::erase(waitingForStart_, ad);
    }
}

// Returns an empty string when the event is accepted, otherwise the reason it was refused. The
// state is checked now, but the event itself goes out at the next delivery point.
std::string SimGoogle::Raise(AdFormat format, std::string_view event, std::string_view message) {
    if (event == "init") {
        if (started_ || !initializing_) {
            return started_ ? "google has already started" : "google was not asked to start";
        }
        context_.Soon([this] { Start(); });
        return {};
    }
    if (format == AdFormat::Video) {
        return "google has no video format";
    }
    // A script names only a format, so its events go to the newest ad of that format.
    const AdHandle newest = ads_.Newest(format);
    Ad* a = Find(newest);
    if (a == nullptr) {
        return "google has no " + std::string(FormatName(format)) + " ad";
    }
    const auto notNow = [&] {
        return "google cannot send " + std::string(event) + " for its " +
               std::string(FormatName(format)) + " now";
    };
    const bool rewarded = format == AdFormat::Rewarded;
    const bool banner = format == AdFormat::Banner;
    if (event == "loaded" || event == "failed") {
        // An ad queued before the start is in Loading too, but it cannot get a result until the
        // network has started.
        if (a->state != State::Loading || !started_) {
            return notNow();
        }
        const bool filled = event == "loaded";
        const std::string text = MessageOr(message, kNoFill);
        context_.Soon([this, newest, filled, text] { Finish(newest, filled, text); });
        return {};
    }
    // What the ad itself raises: a banner while loaded, the others while on screen.
    const State needed = banner ? State::Loaded : State::Showing;
    // The state is checked here and not again at delivery. So "opening" followed by "closed" in
    // one frame delivers both, in that order, though the ad is already Closed when the first one
    // goes out.
    const auto sendNow = [&](std::function<void()> e) {
        if (a->state != needed) {
            return notNow();
        }
        context_.Soon([this, newest, e = std::move(e)] {
            if (Ad* x = Find(newest)) {
                Send(*x, e);
            }
        });
        return std::string();
    };
    if (event == "opening") {
        return sendNow(Later(banner     ? a->banner.opening
                             : rewarded ? a->rewarded.opening
                                        : a->interstitial.opening));
    }
    if (!rewarded && event == "left_application") {
        return sendNow(Later(banner ? a->banner.leftApplication : a->interstitial.leftApplication));
    }
    if (rewarded && event == "earned") {
        return sendNow(Later(a->rewarded.earnedReward));
    }
    // The show's last event takes the network's hold of the ad on screen with it.
    std::shared_ptr<const void> ending;
    if (!banner && a->state == State::Showing &&
        (event == "closed" || (rewarded && event == "failed_to_show"))) {
        // Taken only when sendNow is sure to accept the event; a refused one must leave the hold
        // where it is.
        ending = std::move(a->onScreen);
    }
    if (event == "closed") {
        std::string error = sendNow(Holding(ending, Later(banner     ? a->banner.closed
                                                          : rewarded ? a->rewarded.closed
                                                                     : a->interstitial.closed)));
        if (error.empty() && !banner) {
            // Set at once, so a second "closed" in the same frame is refused. A banner stays
            // Loaded and can raise its events again.
            a->state = State::Closed;
            CloseScreen(*a);
        }
        return error;
    }
    if (rewarded && event == "failed_to_show") {
        std::string error = sendNow(Holding(
            ending, Later(a->rewarded.failedToShow, MessageOr(message, "Ad failed to show"))));
        if (error.empty()) {
            a->state = State::Closed;
            CloseScreen(*a);
        }
        return error;
    }
    // Also reached by events the format lacks, such as "earned" for an interstitial.
    return "google has no event " + std::string(event) + " for its " +
           std::string(FormatName(format));
}

}  // namespace ads::sim
