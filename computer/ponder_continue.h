// Giving a running ponder the real think's time once the user has played the
// predicted reply (called on the user-interface thread while the think runs).
#pragma once

// Stores the real request's times as the allotment's inputs and sets the
// think's limit to the allotment plus the time the ponder has already
// thought (the think measures its limit from its own start). Returns 1.
int computer_sakiyomi_continue(int mochi, int byou, int extra, int tesuu);
