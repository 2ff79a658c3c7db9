#include "game/characters/ClearViewer.h"

// The fade comes with the see-through code.
void ClearViewer::FixedUpdate() {}
