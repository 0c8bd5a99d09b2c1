/*
 * Runs two fixed placements, video and rewarded, each cycling from Waiting to Ready, Showing,
 * Started and back to Waiting. Initialize begins the first wait; after that Finish begins the next
 * one, so the game never asks for a load. The screen's reports and the script's events both change
 * a placement's state, and the state checks decide which of them counts. What arises inside a call
 * from outside reaches the listener through ToListener or a scheduled Finish, not within that
 * call.
 */
#include "src/ads/sim/SimVeltra.h"

#include <utility>

namespace ads::sim {

SimVeltra::SimVeltra(SimContext& context, const SimulatedVeltra& config)
    : context_(context), config_(config) {
    // Both entries exist from here on and no other format gets past the checks in Show and Raise,
    // so later lookups with [] add nothing.
    placements_[AdFormat::Video].format = AdFormat::Video;
    placements_[AdFormat::Rewarded].format = AdFormat::Rewarded;
}

SimVeltra::~SimVeltra() {
    // Open screens would otherwise stay up after the network that answers for them is gone.
    if (AdPresenter* presenter = context_.Presenter()) {
        for (auto& [format, p] : placements_) {
            if (p.screen != 0) {
                presenter->Close(p.screen);
            }
        }
    }
}

void SimVeltra::RemoveListener(VeltraListener& listener) {
    // AddListener replaces the one slot, so an older listener that leaves late must not clear a
    // newer one.
    if (listener_ == &listener) {
        listener_ = nullptr;
    }
}

template <class F>
void SimVeltra::ToListener(F call) {
    // The listener is looked up at delivery: one removed in the meantime hears nothing, and one
    // added in the meantime gets the call.
    context_.Soon([this, call = std::move(call)] {
        if (listener_ != nullptr) {
            call(*listener_);
        }
    });
}

SimVeltra::Placement* SimVeltra::Find(AdFormat format) {
    auto it = placements_.find(format);
    return it != placements_.end() ? &it->second : nullptr;
}

const std::string& SimVeltra::IdOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? config_.rewardedPlacement : config_.videoPlacement;
}

const SimulatedFormat& SimVeltra::FormatOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? config_.rewarded : config_.video;
}

void SimVeltra::Initialize(std::string_view, bool) {
    // A second start would restart both waits and could take a ready or showing placement back to
    // Waiting.
    if (started_) {
        return;
    }
    started_ = true;
    Wait(AdFormat::Video);
    Wait(AdFormat::Rewarded);
}

// The placement fills after its time, or reports an error and waits again.
void SimVeltra::Wait(AdFormat format) {
    Placement& p = placements_[format];
    p.state = State::Waiting;
    // Each wait gets its own number. If this one is 1 and a script raises "ready", the count
    // becomes 2, and the timer that still carries 1 does nothing when it fires.
    const std::uint64_t generation = ++p.generation;
    if (context_.mode != SimMode::Auto) {
        return;  // off: never ready; manual: when the script says
    }
    context_.DrawLoad(
        FormatOf(format), [this, format, generation](bool filled, const std::string& message) {
            Placement* q = Find(format);
            if (q == nullptr || q->generation != generation || q->state != State::Waiting) {
                return;
            }
            if (filled) {
                BecomeReady(format);
                return;
            }
            if (listener_ != nullptr) {
                listener_->OnVeltraAdsDidError(message);
            }
            // Begins a fresh wait under a new number, so a placement that fails to fill keeps
            // trying and reports each failure.
            Wait(format);
        });
}

void SimVeltra::BecomeReady(AdFormat format) {
    Placement& p = placements_[format];
    p.state = State::Ready;
    const std::string id = IdOf(format);
    if (listener_ != nullptr) {
        listener_->OnVeltraAdsReady(id);
    }
}

bool SimVeltra::IsReady(std::string_view placementId) const {
    for (const auto& [format, p] : placements_) {
        if (IdOf(format) == placementId) {
            return p.state == State::Ready;
        }
    }
    // An unknown placement id is not an error, just never ready.
    return false;
}

bool SimVeltra::Show(std::string_view placementId) {
    AdFormat format = AdFormat::Video;
    if (placementId == config_.rewardedPlacement) {
        format = AdFormat::Rewarded;
    } else if (placementId != config_.videoPlacement) {
        return false;
    }
    Placement& p = placements_[format];
    if (p.state != State::Ready) {
        return false;
    }
    // Set before Open, because the opened report counts only while the placement is Showing.
    p.state = State::Showing;
    AdPresenter* presenter = context_.Presenter();
    if (presenter == nullptr) {
        // Nothing was seen, so the show ends as Skipped, with no start reported before it.
        context_.Soon([this, format] { Finish(format, VeltraShowResult::Skipped); });
        return true;
    }
    AdScreenRequest request;
    request.network = AdNetwork::Veltra;
    request.format = format;
    request.countdownSeconds = FormatOf(format).countdownSeconds;
    AdScreenReports reports;
    std::weak_ptr<int> alive = context_.alive;
    const std::string id = IdOf(format);
    reports.opened = [this, alive, format, id] {
        if (alive.expired()) {
            return;
        }
        if (Placement* q = Find(format); q != nullptr && q->state == State::Showing) {
            // Changed at once while the listener hears later. If a script has already raised
            // "started", the state is Started and the screen's report does not send it twice.
            q->state = State::Started;
            ToListener([id](VeltraListener& l) { l.OnVeltraAdsDidStart(id); });
        }
    };
    // Clicks are not passed on to the listener; the empty callable gives the presenter something
    // to call.
    reports.clicked = [] {};
    reports.closed = [this, alive, format](bool rewardEarned) {
        if (alive.expired()) {
            return;
        }
        if (Placement* q = Find(format)) {
            // Tells Finish that there is no screen left to close.
            q->screen = 0;
        }
        // A plain video has no countdown: closing it is watching it to the end.
        const bool rewarded = format == AdFormat::Rewarded;
        context_.Soon([this, format, rewarded, rewardEarned] {
            // A rewarded ad closed early, with rewardEarned false, gives Skipped; a video gives
            // Finished whatever rewardEarned says.
            Finish(format, !rewarded || rewardEarned ? VeltraShowResult::Finished
                                                     : VeltraShowResult::Skipped);
        });
    };
    p.screen = presenter->Open(request, std::move(reports));
    return true;
}

void SimVeltra::Finish(AdFormat format, VeltraShowResult result) {
    Placement* p = Find(format);
    // Only the first outcome of a show counts. If "finished" is raised and the screen also reports
    // its close, the first Finish moves the placement to Waiting and the second returns here.
    if (p == nullptr || (p->state != State::Showing && p->state != State::Started)) {
        return;
    }
    if (p->screen != 0) {
        if (AdPresenter* presenter = context_.Presenter()) {
            presenter->Close(p->screen);
        }
        p->screen = 0;
    }
    // Comes before the callback, so a listener that asks inside it sees the placement as no longer
    // showing.
    Wait(format);
    if (listener_ != nullptr) {
        listener_->OnVeltraAdsDidFinish(IdOf(format), result);
    }
}

// Returns an empty string when the event is accepted, otherwise the reason it was refused.
std::string SimVeltra::Raise(AdFormat format, std::string_view event, std::string_view message) {
    if (format != AdFormat::Video && format != AdFormat::Rewarded) {
        return "veltra has only the video and rewarded placements";
    }
    const auto notNow = [&] {
        return "veltra cannot send " + std::string(event) + " for its " +
               std::string(FormatName(format)) + " placement now";
    };
    if (!started_) {
        return "veltra was not started";
    }
    Placement& p = placements_[format];
    if (event == "ready") {
        if (p.state != State::Waiting) {
            return notNow();
        }
        p.state = State::Ready;  // reported at the delivery point
        // Ends the timer of the current wait, which would otherwise still be valid by number.
        ++p.generation;
        const std::string id = IdOf(format);
        ToListener([id](VeltraListener& l) { l.OnVeltraAdsReady(id); });
        return {};
    }
    if (event == "error") {
        const std::string text = message.empty() ? "Placement error" : std::string(message);
        // Leaves the state alone, so an error can be raised at any time after the start and does
        // not disturb a show.
        ToListener([text](VeltraListener& l) { l.OnVeltraAdsDidError(text); });
        return {};
    }
    if (event == "started") {
        if (p.state != State::Showing) {
            return notNow();
        }
        p.state = State::Started;
        const std::string id = IdOf(format);
        ToListener([id](VeltraListener& l) { l.OnVeltraAdsDidStart(id); });
        return {};
    }
    const std::pair<std::string_view, VeltraShowResult> outcomes[] = {
        {"finished", VeltraShowResult::Finished},
        {"skipped", VeltraShowResult::Skipped},
        {"failed", VeltraShowResult::Failed}};
    for (const auto& [name, result] : outcomes) {
        if (event == name) {
            // Showing is enough: a script may end a show without raising "started" first.
            if (p.state != State::Showing && p.state != State::Started) {
                return notNow();
            }
            context_.Soon([this, format, r = result] { Finish(format, r); });
            return {};
        }
    }
    return "veltra has no event " + std::string(event);
}

}  // namespace ads::sim
