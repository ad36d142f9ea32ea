// The F-keys' world actions and the lines of world state the overlay shows
// (scenario/world_actions.h), with F7's note of what its shot did.
#include "preview.h"
#include "scenario/world_actions.h"

namespace preview {

namespace {
sim::WorldAction worldActionOf(PreviewAction action) {
    switch (action) {
        case PreviewAction::Waypoint: return sim::WorldAction::Waypoint;
        case PreviewAction::Vehicle: return sim::WorldAction::Vehicle;
        case PreviewAction::Aim: return sim::WorldAction::Aim;
        case PreviewAction::PauseMenu: return sim::WorldAction::PauseMenu;
        case PreviewAction::Pistol: return sim::WorldAction::Pistol;
        case PreviewAction::Fire: return sim::WorldAction::Fire;
        case PreviewAction::Switch:
        case PreviewAction::Legend:     // the preview's own: never asked for here
        case PreviewAction::FreshGame: break;
    }
    return sim::WorldAction::Switch;
}
}  // namespace

void Preview::worldAction(PreviewAction action) {
    // The legend and a fresh game are the preview's own, not the world's.
    if (action == PreviewAction::Legend || action == PreviewAction::FreshGame) return;
    const std::string said = sim::runWorldAction(*host_, worldActionOf(action), shot_);
    note(said);
    // A shot fired now is named in a note of its own once its frame has run (not again in a replay).
    if (action == PreviewAction::Fire && said == "fired") shotUnsaid_ = !replaying_;
}

std::string Preview::shotOutcome() const { return sim::shotOutcome(*host_, shot_); }

// F7's note names what the shot did as soon as its frame has run.
void Preview::settleShot() {
    if (!shotUnsaid_ || host_->frame() < shot_.frame + sim::ShotFrames) return;
    shotUnsaid_ = false;
    note("fired: " + shotOutcome());
}

std::string Preview::worldLine() const { return sim::worldStateLines(*host_, nativesLastFrame_, shot_); }

}  // namespace preview
