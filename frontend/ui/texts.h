// The user-facing texts of the front end, in one place, grouped by the
// window that shows them. Texts are UTF-8; record files and data lists hold
// CP932, converted where they are read and written.
// Each group ends with its end marker; new texts of a group go before it.
#pragma once

// ---- Application start-up and exit ---------------------------------------
// ---- end of application texts

// ---- Main frame: menus, toolbar, status bar -----------------------------
// ---- end of main frame texts

// ---- Document: opening, saving and board changes ------------------------
// ---- end of document texts

// ---- Board view: game flow, clocks, game start and end ------------------
// ---- end of game flow texts

// ---- Board view: rendering and move input -------------------------------
// ---- end of rendering and input texts

// ---- Dialogs, option pages and the settings sheet -----------------------
// ---- end of dialog texts
