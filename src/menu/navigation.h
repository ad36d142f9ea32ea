// What the menu step does between two frames besides running the page:
// opening, navigating and closing the menu on MenuState and PageStack (the
// moves are file-local to navigation.cpp). Only the menu engine calls these.
#pragma once

// Called by a break row that is the selected row: passes the cursor on in
// the direction of lastMove (Up and WrappedToLast: one up; Down and
// WrappedToFirst: one down; None: stays).
void skipBreakRow();

// Enters pendingPage, if one was asked for, pushing the page shown and its
// cursor row. A push beyond the stack's 19 usable levels is refused: the
// page stays and the request is dropped.
void enterPage();
