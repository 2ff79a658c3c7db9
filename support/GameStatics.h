#pragma once

// What the game keeps in statics across scenes, back to a fresh start, so
// one booted game (a test's or a bench's) does not leak into the next.
void ResetGameStatics();
