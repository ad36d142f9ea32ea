// The scenario event `screenshot FILE`: a picture of the screen after the
// frames run so far, written by the renderer the host was given. The
// simulated game itself draws nothing; menu-sim and the tests hook a
// renderer in, and without one the event fails instead of writing nothing.
#include <string>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/modules.h"

namespace sim {

void registerScreenshotCommand(Registry& r) {
    r.command("screenshot", "screenshot FILE: write a PNG picture of the screen after the last frame",
              [](Host& h, const std::vector<std::string>& w) {
                  if (w.size() != 2) return std::string("usage: screenshot FILE");
                  if (!h.screenshot)
                      return std::string("screenshot: this build has no renderer (menu-sim needs Cairo: libcairo2-dev)");
                  const std::string error = h.screenshot(h, w[1]);
                  return error.empty() ? error : "screenshot: " + error;
              });
}

}  // namespace sim
