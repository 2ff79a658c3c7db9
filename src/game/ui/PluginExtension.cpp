/*
 * Both calls accept a tween and do nothing with it.
 */
#include "game/ui/PluginExtension.h"

#include "engine/core/Tween.h"

void PluginExtension::PlayAToZ(Tween* tween) { (void)tween; }
void PluginExtension::PlayZToA(Tween* tween) { (void)tween; }
