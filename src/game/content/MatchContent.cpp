/*
 * Takes the tuning catalogue but registers nothing; the cast silences the unused-parameter
 * warning.
 */
#include "game/content/MatchContent.h"

void MatchContent::RegisterAll(const GameTuning& catalogue) { (void)catalogue; }
