// Opening, navigating and closing the menu between two frames: the moves of
// menuStep on MenuState and PageStack. Only the menu engine calls these.
//
// Every move plays its front-end sound (PLAY_SOUND_FRONTEND, sound id -1):
//
//   move                          sound               cursor afterwards          lastMove
//   openMenu (combination held)   FocusIn/HintCamSounds  1, on the main page     kept
//   moveUp                        NAV_UP_DOWN         currentOption - 1          Up
//   moveDown                      NAV_UP_DOWN         currentOption + 1          Down
//   wrapToLast                    NAV_UP_DOWN         previousOptionCount        WrappedToLast
//   wrapToFirst                   NAV_UP_DOWN         1                          WrappedToFirst
//   goBack                        BACK                the parent's saved row     kept
//   closeMenu                     BACK                kept (menu closed)         kept
//
// Cursor arithmetic is 16-bit unsigned: up from 0 gives 65535.
#pragma once

void openMenu();
void navigateMenu();
void moveUp();
void moveDown();
void wrapToLast();
void wrapToFirst();
void goBack();
void closeMenu();

// Called by a break row that is the selected row: passes the cursor on in
// the direction of lastMove (Up and WrappedToLast: one up; Down and
// WrappedToFirst: one down; None: stays).
void skipBreakRow();

// Enters pendingPage, if one was asked for, pushing the page shown and its
// cursor row. A push beyond the stack's 19 usable levels is refused: the
// page stays and the request is dropped.
void enterPage();
