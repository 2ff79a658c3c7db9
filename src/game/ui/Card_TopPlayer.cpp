#include "game/ui/Card_TopPlayer.h"
