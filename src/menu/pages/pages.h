// The page catalogue: one function per page, run by menuStep once per
// frame while its page is shown. Each draws its title and rows top to
// bottom and reacts to what the rows report. PlaceholderPage has no
// function: it shows the empty frame.
#pragma once

#include <cstdint>

// 1 at load; cleared once the welcome notification has been posted.
extern std::uint8_t welcomePending;

void MainPage();
void SettingsPage();
void ColoursPage();
void SetColourPage();
void FontsPage();
void SetFontPage();
void GameOptionsPage();
