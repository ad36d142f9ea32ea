// MainPage (1), "VexlorV1": six links, and the welcome notification on the
// first frame the page is drawn after load.
#include "menu/pages/pages.h"
#include "menu/rows.h"
#include "text/messages.h"

namespace {
// 1 at load; cleared once the welcome notification has been posted.
std::uint8_t welcomePending = 1;
}  // namespace

void MainPage() {
    titleRow(PageId::MainPage);
    linkRow(VEXLOR_LINK_LABEL("Spiel Optionen"), PageId::GameOptionsPage);
    linkRow(VEXLOR_LINK_LABEL("Coming Soon"), PageId::PlaceholderPage);
    linkRow(VEXLOR_LINK_LABEL("Recovery"), PageId::PlaceholderPage);
    linkRow(VEXLOR_LINK_LABEL("Online Player"), PageId::PlaceholderPage);
    linkRow(VEXLOR_LINK_LABEL("Einstellungen"), PageId::SettingsPage);
    linkRow(VEXLOR_LINK_LABEL("--YouTube Vexlor--"), PageId::PlaceholderPage);

    if (welcomePending) {
        showNotification(joinText("VexlorV1 by Vexlor", "Vexlor."));
        welcomePending = 0;
    }
}
